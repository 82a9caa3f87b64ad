/*
 * Checks the random pick helpers and the wrapping enumerator step. The draws come from the
 * runtime's seeded generator, so the tests need the fixture's runtime even though they build no
 * scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <vector>

#include "game/shell/Extensions.h"
#include "game/support/GameFixture.h"

namespace {

class ExtensionsTest : public gametest::GameFixture {};

// Position draws answer -1, which is not a valid index, and element draws answer null, so callers
// have to test the result before they use it.
TEST_F(ExtensionsTest, EmptyCollectionsGiveMinusOneAndNull) {
    EXPECT_EQ(Extensions::GetRandomListPosition(std::vector<int>{}), -1);
    EXPECT_EQ(Extensions::GetRandomArrayPosition(std::span<const int>{}), -1);
    const std::array<std::shared_ptr<int>, 0> none{};
    EXPECT_EQ(Extensions::GetRandomElement(std::span<const std::shared_ptr<int>>(none)), nullptr);
    EXPECT_EQ(Extensions::GetRandomElement(std::vector<const char*>{}), nullptr);
}

TEST_F(ExtensionsTest, DrawsCoverEveryPositionAndFollowTheRunSeed) {
    const std::vector<int> list{10, 20, 30};
    std::vector<int> draws;
    std::set<int> seen;
    // Two hundred draws over three positions make a missed one practically impossible, and the
    // fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 200; ++i) {
        const int p = Extensions::GetRandomListPosition(list);
        ASSERT_GE(p, 0);
        ASSERT_LT(p, 3);
        seen.insert(p);
        draws.push_back(p);
    }
    EXPECT_EQ(seen.size(), 3u);

    // The sequence is replayed from its start, so the comparison holds only if nothing else draws
    // from the generator before either loop.
    Restart({}, 1);  // same seed as the fixture's first runtime
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(Extensions::GetRandomListPosition(list), draws[i]) << "draw " << i;
}

TEST_F(ExtensionsTest, MoveNextCycleWrapsFromTheLastElementToTheFirst) {
    const std::vector<int> list{1, 2, 3};
    // A new enumerator stands before the first element, so the first step lands on 1 and not on 2.
    // Two more steps reach 3, and the fourth wraps to 1.
    Extensions::ListEnumerator<int> e(list);
    Extensions::MoveNextCycle(e);
    EXPECT_EQ(e.Current(), 1);
    Extensions::MoveNextCycle(e);
    Extensions::MoveNextCycle(e);
    EXPECT_EQ(e.Current(), 3);
    Extensions::MoveNextCycle(e);
    EXPECT_EQ(e.Current(), 1) << "standing on the last element, it wraps to the first";
}

}  // namespace
