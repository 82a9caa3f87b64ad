#pragma once
// Internal: the broad phase of trigger colliders, a uniform grid rebuilt from their boxes each step.
#include <box2d/b2_collision.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A uniform grid over a set of axis-aligned boxes (touching counts as overlapping).
class SensorGrid {
  public:
    // Replaces the contents with `boxes`; box i is named i in the callbacks.
    void Build(std::span<const b2AABB> boxes);

    // Calls pair(i, j), i < j, once for each two boxes that overlap.
    template <class Pair>
    void ForEachPair(Pair&& pair) const;
    // Calls visit(i) once for each box that overlaps `box`.
    template <class Visit>
    void Query(const b2AABB& box, Visit&& visit) const;

  private:
    static bool Overlap(const b2AABB& a, const b2AABB& b) {
        return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
               a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
    }
    static std::int32_t CellOf(float x, float origin, float inverseCell, std::int32_t count) {
        const float f = (x - origin) * inverseCell;
        if (!(f > 0)) return 0;  // below the grid, or NaN
        if (f >= static_cast<float>(count - 1)) return count - 1;
        return static_cast<std::int32_t>(f);  // truncation is the floor here: f is positive
    }
    std::size_t CellIndex(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x);
    }

    static constexpr std::uint32_t kLarge = 0xffffffffu;

    const b2AABB* boxes_ = nullptr;
    std::uint32_t count_ = 0;
    b2Vec2 origin_{0, 0};
    float cell_ = 1;
    float inverseCell_ = 1;
    std::int32_t columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellOf_;     // per box: the cell of its centre, or kLarge
    std::vector<std::uint32_t> cellStart_;  // per cell, into entries_; one more at the end
    std::vector<std::uint32_t> entries_;    // box indices, by cell, each cell in box order
    std::vector<b2AABB> cellBoxes_;         // the boxes of entries_, in its order: read in sequence
    std::vector<std::uint32_t> large_;      // boxes bigger than a cell, kept out of the cells
};

template <class Pair>
void SensorGrid::ForEachPair(Pair&& pair) const {
    // Every box is narrower than a cell, so two that overlap have their centres in the same or in
    // neighbouring cells. Each cell meets itself and four of its eight neighbours (right and the three
    // above); the other four meet it from their side.
    static constexpr std::int32_t kNeighbours[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (std::int32_t cy = 0; cy < rows_; ++cy) {
        for (std::int32_t cx = 0; cx < columns_; ++cx) {
            const std::size_t cell = CellIndex(cx, cy);
            const std::uint32_t begin = cellStart_[cell], end = cellStart_[cell + 1];
            if (begin == end) continue;
            std::uint32_t from[4], to[4];  // the neighbours' entries, empty ones left out
            int neighbours = 0;
            for (const auto& d : kNeighbours) {
                const std::int32_t x = cx + d[0], y = cy + d[1];
                if (x < 0 || x >= columns_ || y >= rows_) continue;
                const std::size_t other = CellIndex(x, y);
                if (cellStart_[other] == cellStart_[other + 1]) continue;
                from[neighbours] = cellStart_[other];
                to[neighbours++] = cellStart_[other + 1];
            }
            for (std::uint32_t p = begin; p < end; ++p) {
                const std::uint32_t i = entries_[p];
                const b2AABB& a = cellBoxes_[p];
                for (std::uint32_t q = p + 1; q < end; ++q) {
                    // entries are in box order: i < entries_[q]
                    if (Overlap(a, cellBoxes_[q])) pair(i, entries_[q]);
                }
                for (int k = 0; k < neighbours; ++k) {
                    for (std::uint32_t q = from[k]; q < to[k]; ++q) {
                        if (!Overlap(a, cellBoxes_[q])) continue;
                        const std::uint32_t j = entries_[q];
                        pair(std::min(i, j), std::max(i, j));
                    }
                }
            }
        }
    }
    // Large boxes meet everything by a plain test; among themselves each pair once.
    for (std::uint32_t l : large_) {
        for (std::uint32_t i = 0; i < count_; ++i) {
            if (i == l || (cellOf_[i] == kLarge && i < l) || !Overlap(boxes_[l], boxes_[i])) continue;
            pair(std::min(i, l), std::max(i, l));
        }
    }
}

template <class Visit>
void SensorGrid::Query(const b2AABB& box, Visit&& visit) const {
    if (count_ == 0) return;
    // The centre of a box that overlaps `box` lies within half a cell of it; a whole cell leaves room
    // for rounding.
    const float reach = cell_;
    const std::int32_t x0 = CellOf(box.lowerBound.x - reach, origin_.x, inverseCell_, columns_);
    const std::int32_t y0 = CellOf(box.lowerBound.y - reach, origin_.y, inverseCell_, rows_);
    const std::int32_t x1 = CellOf(box.upperBound.x + reach, origin_.x, inverseCell_, columns_);
    const std::int32_t y1 = CellOf(box.upperBound.y + reach, origin_.y, inverseCell_, rows_);
    if (std::int64_t{x1 - x0 + 1} * std::int64_t{y1 - y0 + 1} > static_cast<std::int64_t>(count_)) {
        // Wider than the boxes are many: testing each is cheaper than walking the cells.
        for (std::uint32_t i = 0; i < count_; ++i) {
            if (Overlap(box, boxes_[i])) visit(i);
        }
        return;
    }
    for (std::int32_t cy = y0; cy <= y1; ++cy) {
        for (std::int32_t cx = x0; cx <= x1; ++cx) {
            const std::size_t cell = CellIndex(cx, cy);
            for (std::uint32_t p = cellStart_[cell]; p < cellStart_[cell + 1]; ++p) {
                if (Overlap(box, cellBoxes_[p])) visit(entries_[p]);
            }
        }
    }
    for (std::uint32_t l : large_) {
        if (Overlap(box, boxes_[l])) visit(l);
    }
}

}  // namespace engine
