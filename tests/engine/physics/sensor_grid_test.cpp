#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/SensorGrid.h"

namespace {

using engine::SensorGrid;
using Pairs = std::multiset<std::pair<std::uint32_t, std::uint32_t>>;

b2AABB Box(float x, float y, float w, float h) {
    return {{x, y}, {x + w, y + h}};
}

bool Overlap(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
           a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
}

Pairs GridPairs(const std::vector<b2AABB>& boxes) {
    SensorGrid grid;
    grid.Build(boxes);
    Pairs found;
    grid.ForEachPair([&](std::uint32_t i, std::uint32_t j) {
        EXPECT_LT(i, j);
        found.insert({i, j});
    });
    return found;
}

Pairs BrutePairs(const std::vector<b2AABB>& boxes) {
    Pairs expected;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
            if (Overlap(boxes[i], boxes[j])) expected.insert({i, j});
        }
    }
    return expected;
}

// Random small boxes over an area, plus two that cover much of it (kept out of the cells) and, if
// asked, one far outside it (the grid then spans a sparse layout with big cells).
std::vector<b2AABB> Scatter(std::uint32_t seed, int count, bool farBox = false) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> where(0, 500), size(1, 20);
    std::vector<b2AABB> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(Box(where(rng), where(rng), size(rng), size(rng)));
    boxes.push_back(Box(-10, 100, 520, 30));  // a wide band over many cells
    boxes.push_back(Box(50, 50, 400, 400));
    if (farBox) boxes.push_back(Box(20000, 20000, 5, 5));
    return boxes;
}

TEST(SensorGrid, FindsEachOverlappingPairExactlyOnce) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const auto boxes = Scatter(seed, 400, seed == 4);
        const Pairs found = GridPairs(boxes);
        EXPECT_EQ(found, BrutePairs(boxes));
        EXPECT_GT(found.size(), 400u) << "the layout is dense enough to matter";
    }
}

TEST(SensorGrid, TouchingEdgesAndSharedCellLinesCount) {
    // A row of unit boxes sharing edges (on every cell line the grid could pick), a box touching only
    // a corner, and boxes that are apart by a hair.
    std::vector<b2AABB> boxes;
    for (int i = 0; i < 8; ++i) boxes.push_back(Box(static_cast<float>(i), 0, 1, 1));
    boxes.push_back(Box(8, 1, 1, 1));         // corner to corner with box 7
    boxes.push_back(Box(0, 1.0001f, 1, 1));   // just above box 0
    boxes.push_back(Box(-1, 0, 0.9999f, 1));  // just left of box 0
    const Pairs found = GridPairs(boxes);
    EXPECT_EQ(found, BrutePairs(boxes));
    EXPECT_EQ(found.count({7, 8}), 1u);
    EXPECT_EQ(found.count({0, 9}), 0u);
    EXPECT_EQ(found.count({0, 10}), 0u);

    // Equal tiles edge to edge far from the origin, where rounding is coarse: each meets its eight
    // neighbours.
    std::vector<b2AABB> tiles;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            tiles.push_back(Box(30000.0f + 0.5f * static_cast<float>(x),
                                -7000.0f + 0.5f * static_cast<float>(y), 0.5f, 0.5f));
    }
    const Pairs tilePairs = GridPairs(tiles);
    EXPECT_EQ(tilePairs, BrutePairs(tiles));
    EXPECT_EQ(tilePairs.size(), 2u * 11 * 12 + 2u * 11 * 11);
}

TEST(SensorGrid, QueryVisitsEachOverlappingBoxOnce) {
    const auto boxes = Scatter(9, 300, true);
    SensorGrid grid;
    grid.Build(boxes);
    const b2AABB queries[] = {Box(100, 100, 10, 10), Box(-50, -50, 30, 30),   Box(0, 0, 600, 600),
                              Box(240, 0, 2, 500),   Box(19999, 19999, 3, 3), Box(900, 900, 1, 1)};
    for (const b2AABB& q : queries) {
        std::multiset<std::uint32_t> found, expected;
        grid.Query(q, [&](std::uint32_t i) { found.insert(i); });
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            if (Overlap(q, boxes[i])) expected.insert(i);
        }
        EXPECT_EQ(found, expected) << q.lowerBound.x << "," << q.lowerBound.y;
    }
}

TEST(SensorGrid, RebuildsFromScratchAndSurvivesDegenerateInput) {
    SensorGrid grid;
    std::vector<b2AABB> boxes = Scatter(4, 200);
    grid.Build(boxes);
    boxes.resize(3);  // fewer boxes: nothing of the bigger build may linger
    EXPECT_EQ(GridPairs(boxes), BrutePairs(boxes));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<b2AABB>> odd = {
        {},
        {Box(5, 5, 0, 0), Box(5, 5, 0, 0)},  // points at the same place
        {Box(0, 0, 1, 1), {{nan, nan}, {nan, nan}}, Box(0.5f, 0.5f, 1, 1)},
        {Box(0, 0, 1, 1), {{-inf, -inf}, {inf, inf}}},
    };
    for (const auto& set : odd) EXPECT_EQ(GridPairs(set), BrutePairs(set)) << set.size();
}

}  // namespace
