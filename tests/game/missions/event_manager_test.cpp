/*
 * Exercises the event bus and the interval timer inside live scenes. The bus tests register
 * listeners that write their label into one shared log, send event names through the bus, then
 * take the log to see who was told and in what order. Taking the log also empties it, so an
 * expectation covers just the events since the previous take. The timer tests move the simulated
 * clock or the frame counter to a chosen point and ask whether the interval is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/missions/EventManager.h"
#include "game/missions/Timer.h"
#include "game/support/GameFixture.h"

namespace {

using Quellmar::MissionSystem::EventManager;
using Quellmar::MissionSystem::IGameEventListener;
using Quellmar::MissionSystem::Timer;

class Listener : public IGameEventListener {
  public:
    Listener(std::string label, std::vector<std::string>& log) : label_(std::move(label)), log_(log) {}
    void RegisterEvent() override { log_.push_back(label_); }

  private:
    std::string label_;
    std::vector<std::string>& log_;
};

class EventManagerTest : public gametest::GameFixture {
  protected:
    // The component belongs to its object in the "Level" scene; bus is a plain pointer and must
    // not be followed once that scene is unloaded.
    EventManagerTest() { bus = &NewScene("Level").CreateObject("Events").AddComponent<EventManager>(); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    EventManager* bus = nullptr;
    std::vector<std::string> log;
    // Both listeners write through a reference into log, which is declared before them so that it
    // outlives them.
    Listener a{"a", log}, b{"b", log};
};

TEST_F(EventManagerTest, ListenersAreToldInRegistrationOrderOncePerRegistration) {
    bus->LogEvent("Key");
    bus->AddListenerToEvent("Key", &a);
    bus->AddListenerToEvent("Key", &b);
    bus->AddListenerToEvent("Key", &a);
    EXPECT_TRUE(Take().empty()) << "a name logged before anyone listened reached nobody";

    bus->LogEvent("Key");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a", "b", "a"}));

    // The registrations stand as a, b, a; taking out the first a leaves b, a.
    bus->RemoveListenerFromEvent("Key", &a);
    bus->LogEvent("Key");
    EXPECT_EQ(Take(), (std::vector<std::string>{"b", "a"})) << "one removal takes the first registration";

    bus->RemoveListenerFromEvent("Key", &a);
    // By now no a is left, and the next call names an event nobody registered for. Neither may
    // disturb b.
    bus->RemoveListenerFromEvent("Key", &a);
    bus->RemoveListenerFromEvent("Never", &a);
    bus->LogEvent("Key");
    EXPECT_EQ(Take(), (std::vector<std::string>{"b"})) << "removing what is not there does nothing";
}

TEST_F(EventManagerTest, NamesAreExactAndAnArrayLogsInOrder) {
    bus->AddListenerToEvent("A", &a);
    bus->AddListenerToEvent("B", &b);
    bus->AddListenerToEvent("", &b);
    bus->LogEvent("a");
    EXPECT_TRUE(Take().empty()) << "names differing in case are different events";

    bus->LogEvent(std::vector<std::string>{"A", "B", "A"});
    EXPECT_EQ(Take(), (std::vector<std::string>{"a", "b", "a"}));
    bus->LogEvent("");
    EXPECT_EQ(Take(), (std::vector<std::string>{"b"})) << "the empty name is an ordinary name";
    // The trace also holds "a", which reached nobody, and the three array names one by one.
    EXPECT_EQ(Values("event", "name"), (std::vector<std::string>{"a", "A", "B", "A", ""}))
        << "every logged event is traced";
}

TEST_F(EventManagerTest, ClearingDropsEveryListenerUntilTheyRegisterAgain) {
    bus->AddListenerToEvent("A", &a);
    bus->AddListenerToEvent("B", &b);
    bus->clearAllEvents();
    bus->LogEvent("A");
    bus->LogEvent("B");
    EXPECT_TRUE(Take().empty());
    bus->AddListenerToEvent("A", &a);
    bus->LogEvent("A");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, OneLiveManagerPerLevel) {
    EXPECT_EQ(EventManager::instance.Get(), bus);
    engine::Scene& second = NewScene("Second");
    second.CreateObject("Events").AddComponent<EventManager>();
    // The duplicate is gone after one frame, together with its object: the scene has no root left.
    Frames(1);
    EXPECT_EQ(second.rootObjects().size(), 0u) << "a second live manager destroys itself";
    EXPECT_EQ(EventManager::instance.Get(), bus);

    rt().Scenes().UnloadScene("Level");
    Frames(1);
    EXPECT_EQ(EventManager::instance.Get(), nullptr) << "a manager whose scene was unloaded is not live";
    auto& next = NewScene("Next").CreateObject("Events").AddComponent<EventManager>();
    EXPECT_EQ(EventManager::instance.Get(), &next);
}

class TimerTest : public gametest::GameFixture {};

TEST_F(TimerTest, TimeBasedIntervalRunsOnGameTime) {
    NewScene("Level");
    Timer neverArmed(3);
    EXPECT_TRUE(neverArmed.overTime()) << "a timer never armed is over at once";

    UntilGameTime(10);
    Timer timer(3);
    timer.NewInterval();
    UntilGameTime(12.9);
    EXPECT_FALSE(timer.overTime());
    rt().Time().timeScale = 0;
    // If these five seconds counted as game time, the clock would pass 13 and the interval would
    // be over.
    Seconds(5);
    EXPECT_FALSE(timer.overTime()) << "game time stands still at time scale 0";
    rt().Time().timeScale = 1;
    UntilGameTime(13.0);
    EXPECT_TRUE(timer.overTime());
}

TEST_F(TimerTest, FrameBasedIntervalCountsFrames) {
    NewScene("Level");
    while (rt().Time().frameCount < 100) Frames(1);
    // Armed at frame 100 with a length of 5, the interval ends at frame 105, so four frames are
    // not enough.
    Timer timer(5);
    timer.frameBased = true;
    timer.NewInterval();
    Frames(4);
    EXPECT_FALSE(timer.overTime());
    Frames(1);
    EXPECT_EQ(rt().Time().frameCount, 105);
    EXPECT_TRUE(timer.overTime());
}

}  // namespace
