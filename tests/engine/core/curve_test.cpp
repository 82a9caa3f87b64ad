// Animation curves: Hermite interpolation between keys, clamping beyond them, and reading from content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math/AnimationCurve.h"
#include "support/ContentFixture.h"

namespace contenttest {
namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, EvaluatesAtBetweenAndBeyondKeys) {
    // Flat tangents give smoothstep; a slope-1 line checks the tangents are scaled by the key interval.
    const AnimationCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // The keys are 2 apart, so at t = 0.5 the position within the segment is 0.25. With tangents
    // scaled by 2 the result is 0.3125 + 2 * 0.09375 = 0.5; unscaled it would be 0.40625. At t = 1
    // the tangent terms cancel, so only the cases off the middle can catch this.
    const AnimationCurve line({{2, 2, 1, 1}, {0, 0, 1, 1}});  // given out of order
    const AnimationCurve three({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, -2, 0, 0}});
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    };
    // Between flat keys the blend is 3s² - 2s³, so s = 0.25 gives 0.1875 - 0.03125 = 0.15625. For
    // the three-key curve, t = 2 lies halfway from 10 to -2, which is 4. Times outside the keys
    // return the nearest end value.
    const std::vector<Case> cases = {
        {&smooth, 0, 0},     {&smooth, 1, 1},   {&smooth, 0.5f, 0.5f}, {&smooth, 0.25f, 0.15625f},
        {&smooth, -3, 0},    {&smooth, 7, 1},   {&line, 0.5f, 0.5f},   {&line, 1, 1},
        {&line, 1.5f, 1.5f}, {&line, 9, 2},     {&three, 1, 10},       {&three, 2, 4},
        {&three, 3, -2},     {&three, 0.5f, 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5) << "t = " << c.t;

    // With no keys the curve is 0 everywhere. With one key its value holds on both sides, and the
    // key's slope of 1 is not extended.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve({{2, 7, 1, 1}}).Evaluate(-1), 7);
    EXPECT_EQ(AnimationCurve({{2, 7, 1, 1}}).Evaluate(5), 7);
    // The arguments are start time, start value, end time, end value: falling from 10 to 2 over 4
    // units is -2 per unit, so 8 at time 1.
    EXPECT_NEAR(AnimationCurve::Linear(0, 10, 4, 2).Evaluate(1), 8, 1e-5);
}

// The keys go in at the end, the front and the middle, so each kind of insertion is covered.
TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    curve.AddKey({1, 5, 0, 0});
    curve.AddKey({0, 1, 0, 0});
    curve.AddKey({0.5f, 3, 0, 0});
    EXPECT_EQ(curve.keys(), (std::vector<Keyframe>{{0, 1, 0, 0}, {0.5f, 3, 0, 0}, {1, 5, 0, 0}}));
}

using CurveContent = ContentTest;

TEST_F(CurveContent, ReadsBothKeyFormsAndReportsBadKeys) {
    auto scene = BuildText(R"({"objects": [
        {"name": "Good", "components": [{"type": "Mover",
            "curve": {"keys": [[1, 2, 0.5, 0.25], {"time": 0, "value": 1, "outTangent": 3}]}}]},
        {"name": "Bad", "components": [{"type": "Mover",
            "curve": {"keys": [[1, 2], {"value": 1}, "x"]}}]}]})");
    const auto& good = scene->FindPath("Good")->GetComponent<Mover>()->curve;
    // The file lists time 1 before time 0, and the keys come out sorted. The object form gave no
    // inTangent, which reads as 0.
    EXPECT_EQ(good.keys(), (std::vector<Keyframe>{{0, 1, 0, 3}, {1, 2, 0.5f, 0.25f}}));
    EXPECT_EQ(scene->FindPath("Bad")->GetComponent<Mover>()->curve.length(), 0u)
        << "a bad curve is left as it was";
    // Each bad key has its own report with its index, so reading goes on past the first mistake.
    EXPECT_EQ(
        Messages(),
        (std::vector<std::string>{
            "scenes/T.json: object 'Bad', field 'Mover.curve.keys[0]': expected [time, value, inTangent, "
            "outTangent], found an array of 2",
            R"(scenes/T.json: object 'Bad', field 'Mover.curve.keys[1]': a key needs "time" and "value")",
            "scenes/T.json: object 'Bad', field 'Mover.curve.keys[2]': expected a key [time, value, "
            "inTangent, "
            "outTangent], found a string"}));
}

}  // namespace
}  // namespace contenttest
