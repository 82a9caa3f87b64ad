// The objective tracker under the score: the running objectives with their counts, updated as they
// change; one that succeeds stays ticked while its banner shows and then drops off.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/hud/ObjectiveTracker.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionManager.h"
#include "game/missions/ObjectiveKinds.h"
#include "game/support/LevelFixture.h"

namespace {

using Kind = ObjectiveTypes;

class ObjectiveTrackerTest : public gametest::LevelFixture {
  protected:
    ObjectiveTrackerTest() {
        engine::GameObject& object = rt().Scenes().GetActiveScene()->CreateObject("Tracker");
        text = &object.AddComponent<engine::Text>();
        object.AddComponent<ObjectiveTracker>();
        Frames(1);
        manager->totalMissions = 3;
    }
    // Creates a mission that needs `goal` events; the goal is the number after the slash in the
    // tracker's text. The mission does not run yet: it starts after a delay, which the test has to
    // wait out.
    void Start(Kind kind, int goal) {
        auto mission = MakeObjectiveKind(kind);
        mission->minEvents = goal;
        manager->InitialiseMission(mission, 0);
    }
    engine::Text* text = nullptr;
};

TEST_F(ObjectiveTrackerTest, ListsRunningObjectivesWithCountsAndDropsTheDoneAfterTheirBanner) {
    Start(Kind::PICKUP_KEY, 1);
    Start(Kind::KILL_3_WATCH_GUARD, 3);
    Frames(1);
    EXPECT_EQ(text->text, "") << "nothing is running before the objectives start";

    Seconds(3.1);
    EXPECT_EQ(text->text, "\u2022 Do PICKUP_KEY  0/1\n\u2022 Do KILL_3_WATCH_GUARD  0/3");

    // One event of three raises the count, and the line keeps its bullet because the goal is not
    // reached.
    Report(Kind::KILL_3_WATCH_GUARD);
    Frames(1);
    EXPECT_EQ(text->text, "\u2022 Do PICKUP_KEY  0/1\n\u2022 Do KILL_3_WATCH_GUARD  1/3");

    // The goal here is 1, so a single event completes it and the bullet turns into a tick.
    Report(Kind::PICKUP_KEY);
    Frames(1);
    EXPECT_EQ(text->text, "\u2714 Do PICKUP_KEY  1/1\n\u2022 Do KILL_3_WATCH_GUARD  1/3");
    // The two waits bracket the moment the line drops off: still there about 2.5 s after the tick,
    // gone after about 3.1 s.
    Seconds(2.5);
    EXPECT_NE(text->text.find("PICKUP_KEY"), std::string::npos) << "still ticked while the banner shows";
    Seconds(0.6);
    EXPECT_EQ(text->text, "\u2022 Do KILL_3_WATCH_GUARD  1/3");
}

}  // namespace
