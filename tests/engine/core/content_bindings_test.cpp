// UI event bindings from scene files: fixed arguments, the event's own value, order, destroyed targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ContentFixture.h"

namespace contenttest {
namespace {

using ContentBindings = ContentTest;

// Builds a scene whose Panel holds six bindings onto A and B, then invokes them with different
// values and compares the recorded calls. Entries with an `arg` always pass that; entries without
// one pass on the event's value, converted to the parameter's type.
TEST_F(ContentBindings, CallInOrderWithFixedOrPassedThroughArguments) {
    engine::Scene& scene = BuildLive(R"({"objects": [
        {"name": "Panel", "components": [{"type": "Mover", "onDone": [
            {"target": "A", "component": "Mover", "method": "SetCount", "arg": 3},
            {"target": "A", "component": "Mover", "method": "SetSpeed", "arg": 2},
            {"target": "B", "component": "Mover", "method": "Ping"},
            {"target": "B", "component": "Mover", "method": "SetFlag"},
            {"target": "A", "component": "Mover", "method": "SetLabel", "arg": "go"},
            {"target": "A", "component": "Mover", "method": "SetSpeed"}]}]},
        {"name": "A", "components": [{"type": "Mover"}]},
        {"name": "B", "components": [{"type": "Mover"}]}]})");
    ASSERT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    const engine::EventBindings& bindings = scene.FindPath("Panel")->GetComponent<Mover>()->onDone;
    ASSERT_EQ(bindings.bindings.size(), 6u);
    EXPECT_EQ(bindings.bindings[3].description, "B:Mover.SetFlag");

    // `true` reaches SetFlag as it is and the last SetSpeed as 1.0, while the first SetSpeed keeps
    // its fixed 2.
    bindings.Invoke(engine::BindingValue{true});  // a toggle turned on
    EXPECT_EQ(calls, (std::vector<std::string>{"A.SetCount 3", "A.SetSpeed 2.000000", "B.Ping",
                                               "B.SetFlag true", "A.SetLabel go", "A.SetSpeed 1.000000"}));
    calls.clear();
    // 0.25 is not zero, so SetFlag receives true.
    bindings.Invoke(engine::BindingValue{0.25f});  // a slider moved
    EXPECT_EQ(calls[3], "B.SetFlag true");
    EXPECT_EQ(calls[5], "A.SetSpeed 0.250000");

    calls.clear();
    // No frame has run since Destroy, so this checks that the bindings skip B straight away: its
    // two entries drop out of the six.
    rt.Destroy(scene.FindPath("B"));
    bindings.Invoke(engine::BindingValue{false});
    EXPECT_EQ(calls, (std::vector<std::string>{"A.SetCount 3", "A.SetSpeed 2.000000", "A.SetLabel go",
                                               "A.SetSpeed 0.000000"}))
        << "a destroyed target is skipped at once";
    // Lets the runtime finish the destruction, so the next Invoke meets a target that no longer
    // exists.
    rt.RunFrame(1.0 / 60.0);
    calls.clear();
    bindings.Invoke();
    EXPECT_EQ(calls.size(), 4u) << "and after its memory is gone";
}

}  // namespace
}  // namespace contenttest
