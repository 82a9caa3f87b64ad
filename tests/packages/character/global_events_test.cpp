// The global named-event bus: subscribers run in order under their name only, unsubscribing by
// handle or by owner, lapsing with a destroyed owner, and raises that change the list while they run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "packages/character/GlobalEvents.h"
#include "packages/support/PackageFixture.h"

namespace {

using pkg::character::GlobalEvents;

class GlobalEventsTest : public pkgtest::PackageFixture {};

TEST_F(GlobalEventsTest, RaiseRunsTheSubscribersOfThatNameInOrderUntilUnsubscribed) {
    GlobalEvents& bus = GlobalEvents::Get();
    std::vector<std::string> calls;
    auto first = bus.Subscribe("OpenDoors", [&] { calls.push_back("first"); });
    // The returned handle is dropped and the subscription stays, as the second raise shows: a
    // handle is needed to unsubscribe, not to keep the callback alive.
    bus.Subscribe("OpenDoors", [&] { calls.push_back("second"); });
    bus.Subscribe("Other", [&] { calls.push_back("other"); });

    bus.Raise("OpenDoors");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    bus.Unsubscribe(first);
    bus.Unsubscribe(first);  // a second time is harmless
    calls.clear();
    bus.Raise("OpenDoors");
    // A name without subscribers is no error and still goes into raised(), which keeps repeats and
    // order: one raise before the unsubscribe and two after it make three entries.
    bus.Raise("Nobody");
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(bus.raised(), (std::vector<std::string>{"OpenDoors", "OpenDoors", "Nobody"}));
}

TEST_F(GlobalEventsTest, OwnedSubscriptionsGoByOwnerAndLapseWhenTheOwnerIsDestroyed) {
    GlobalEvents& bus = GlobalEvents::Get();
    engine::GameObject& door = scene().CreateObject("Door");
    engine::GameObject& gate = scene().CreateObject("Gate");
    int doorCalls = 0, gateCalls = 0;
    // The last argument is the owner. It gives a second way to unsubscribe, by name and owner,
    // without keeping a handle.
    bus.Subscribe(
        "OpenDoors", [&] { ++doorCalls; }, &door);
    bus.Subscribe(
        "OpenDoors", [&] { ++gateCalls; }, &gate);

    bus.Unsubscribe("OpenDoors", &door);
    // No frame runs between the destruction and the raise, so the bus has to notice a dead owner
    // by the time it raises. The count of 0 afterwards covers both ways out: door by request, gate
    // by destruction.
    rt().Destroy(&gate);
    bus.Raise("OpenDoors");
    EXPECT_EQ(doorCalls, 0);
    EXPECT_EQ(gateCalls, 0) << "a destroyed owner's callback never runs";
    EXPECT_EQ(bus.SubscriberCount("OpenDoors"), 0u);
}

TEST_F(GlobalEventsTest, ChangesMadeWhileRaisingTakeEffectSafely) {
    GlobalEvents& bus = GlobalEvents::Get();
    std::vector<std::string> calls;
    // Declared before the first callback so that the callback can capture it by reference. It gets
    // its value further down, before the first raise reads it.
    pkg::character::EventHandle second;
    bus.Subscribe("E", [&] {
        calls.push_back("first");
        bus.Unsubscribe(second);
        bus.Subscribe("E", [&] { calls.push_back("late"); });
    });
    second = bus.Subscribe("E", [&] { calls.push_back("second"); });

    bus.Raise("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "removed ones stop, added ones wait";
    calls.clear();
    // "late" was added during the first raise and runs now. "first" runs again too, unsubscribing
    // a handle that is already gone and adding another "late", which has to wait in turn, so
    // "late" appears once and not twice.
    bus.Raise("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(GlobalEventsTest, EachRuntimeHasItsOwnBus) {
    int calls = 0;
    GlobalEvents::Get().Subscribe("E", [&] { ++calls; });
    {
        // While this runtime lives, Get() answers with its bus, so the raise inside the block
        // misses the outer subscriber. When the block ends the outer bus is current again and its
        // subscription is intact, which takes the count from 0 to 1.
        engine::Runtime other{engine::RuntimeOptions{}};
        pkg::character::InstallGlobalEvents(other);
        GlobalEvents::Get().Raise("E");
    }
    EXPECT_EQ(calls, 0);
    GlobalEvents::Get().Raise("E");
    EXPECT_EQ(calls, 1);
}

}  // namespace
