// Each box goes into the one cell holding its centre, the grid being rebuilt whole each step by a
// counting sort (count per cell, prefix sums, fill), so it costs two passes over the boxes and one
// over the cells, and its vectors are reused. The boxes are copied in cell order as well, so the pair
// walk and queries read them in sequence instead of all over the input. Cells are wider than the
// widest box, so overlapping boxes sit in the same or neighbouring cells; the grid spans the centres
// with at most a few cells per box (a sparse scene gets larger cells). A box much wider than the
// typical one would make every cell that wide: it is kept out and tested against all others instead.
#include "engine/physics/SensorGrid.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kCellsPerBox = 2;
constexpr float kLargeFactor = 4;  // a box wider than this many times the mean is large

float ExtentOf(const b2AABB& b) {
    return std::max(b.upperBound.x - b.lowerBound.x, b.upperBound.y - b.lowerBound.y);
}

b2Vec2 CenterOf(const b2AABB& b) {
    return {0.5f * (b.lowerBound.x + b.upperBound.x), 0.5f * (b.lowerBound.y + b.upperBound.y)};
}

}  // namespace

void SensorGrid::Build(std::span<const b2AABB> boxes) {
    boxes_ = boxes.data();
    count_ = static_cast<std::uint32_t>(boxes.size());
    large_.clear();
    columns_ = rows_ = 0;
    if (count_ == 0) return;

    double sumExtent = 0;
    std::uint32_t finite = 0;
    for (const b2AABB& b : boxes) {
        const float e = ExtentOf(b);
        const b2Vec2 c = CenterOf(b);
        if (std::isfinite(e) && std::isfinite(c.x) && std::isfinite(c.y)) {
            sumExtent += e;
            ++finite;
        }
    }
    const float largeLimit = finite ? kLargeFactor * static_cast<float>(sumExtent / finite) : 0;
    cellOf_.resize(count_);
    float widest = 0;
    b2Vec2 lo{0, 0}, hi{0, 0};
    bool any = false;
    for (std::uint32_t i = 0; i < count_; ++i) {
        const float e = ExtentOf(boxes[i]);
        const b2Vec2 c = CenterOf(boxes[i]);
        // Non-finite boxes (never overlapping, or overlapping everything) go with the large ones.
        if (!(e <= largeLimit) || !std::isfinite(c.x) || !std::isfinite(c.y)) {
            cellOf_[i] = kLarge;
            large_.push_back(i);
            continue;
        }
        cellOf_[i] = 0;
        widest = std::max(widest, e);
        lo = any ? b2Min(lo, c) : c;
        hi = any ? b2Max(hi, c) : c;
        any = true;
    }
    if (!any) return;

    const double width = double{hi.x} - lo.x, height = double{hi.y} - lo.y;
    const double maxCells = kCellsPerBox * count_ + 16;
    // A quarter wider than the widest box, so rounding of far-out coordinates cannot put two touching
    // boxes' centres two cells apart.
    double cell = std::max(1.25 * widest, 1e-6);
    if ((width / cell + 1) * (height / cell + 1) > maxCells) {
        // Solve (w / c + 1)(h / c + 1) = maxCells for c, then round the counts down.
        const double a = maxCells - 1, b = -(width + height), c = -width * height;
        cell = std::max(cell, (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a));
    }
    origin_ = lo;
    cell_ = static_cast<float>(cell);
    inverseCell_ = static_cast<float>(1 / cell);
    columns_ = std::max(static_cast<std::int32_t>(std::min(width / cell + 1, maxCells)), 1);
    rows_ = std::max(static_cast<std::int32_t>(std::min(height / cell + 1, maxCells / columns_)), 1);

    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (cellOf_[i] == kLarge) continue;
        const b2Vec2 c = CenterOf(boxes[i]);
        const auto index = static_cast<std::uint32_t>(CellIndex(
            CellOf(c.x, origin_.x, inverseCell_, columns_), CellOf(c.y, origin_.y, inverseCell_, rows_)));
        cellOf_[i] = index;
        ++cellStart_[index + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    entries_.resize(cellStart_[cells]);
    // cellStart_ doubles as the fill cursor: each cell's start moves up as it fills, then is restored.
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (cellOf_[i] != kLarge) entries_[cellStart_[cellOf_[i]]++] = i;
    }
    for (std::size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
    cellBoxes_.resize(entries_.size());
    for (std::size_t p = 0; p < entries_.size(); ++p) cellBoxes_[p] = boxes[entries_[p]];
}

}  // namespace engine
