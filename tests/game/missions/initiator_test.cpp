// The stage set-up (what the selected level registers, in what order) and the objective detail screen
// with its arrows, its rows and its completion mark; the debug list of missions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/IGameEventListener.h"
#include "game/missions/Initialization.h"
#include "game/missions/MissionInitiator.h"
#include "game/missions/MissionList.h"
#include "game/missions/MissionManagerDisplay.h"
#include "game/missions/ObjectiveDisplay.h"
#include "game/support/StageFixture.h"
#include "packages/character/GlobalEvents.h"
#include "packages/character/Respawner.h"

namespace {

using Kind = ObjectiveTypes;
using Quellmar::MissionSystem::MissionInitiator;

// A listener that counts how often the bus calls it, which shows whether a registration is still
// in place.
class Counter : public Quellmar::MissionSystem::IGameEventListener {
  public:
    void RegisterEvent() override { ++count; }
    int count = 0;
};

// A test changes the stored data and the kinds' data first, then calls BuildStage, then runs
// Frames(1), because the set-up reads them in that frame. The pointers below are null until
// BuildStage fills them, and respawner stays null when the stage is built without one.
class InitiatorTest : public gametest::StageFixture {
  protected:
    // The level's initiator with one list per level (kinds from the manager's data), its detail screen,
    // a respawner with a spawn location per level, the player and the start-up component. The set-up
    // runs at the next frame.
    void BuildStage(const std::vector<std::vector<Kind>>& levels, bool withRespawner = true) {
        engine::GameObject& screen = Place("DetailScreen", {0, 0, 0});
        manager->ObjectiveDetailScreen = &screen;
        // The screen takes ownership of the child, and the returned reference stays good while the
        // screen lives, so the initiator can hold plain pointers to the parts.
        auto child = [&screen](const char* name) -> engine::GameObject& {
            return screen.AddChild(std::make_unique<engine::GameObject>(name));
        };
        engine::GameObject& object = Place("Initiator", {0, 0, 0});
        initiator = &object.AddComponent<MissionInitiator>();
        initiator->populateMissionManagerOnStart = true;
        // More than any list used here holds, so the number of missions created is set by the
        // length of the list.
        initiator->numberOfObjectives = 10;
        initiator->titleText = &child("Title").AddComponent<engine::Text>();
        initiator->dicriptionText = &child("Description").AddComponent<engine::Text>();
        initiator->rewardText = &child("Reward").AddComponent<engine::Text>();
        initiator->Icon = &child("Icon").AddComponent<engine::Image>();
        initiator->buttonNext = &child("Next");
        initiator->buttonPre = &child("Previous");
        initiator->CompleteCheckMark = &child("Done");
        for (std::size_t level = 0; level < levels.size(); ++level) {
            auto list = std::make_shared<MissionList>();
            // The list holds the manager's own data for the kind, so a test that edits Data(kind)
            // changes what both the list and the running mission see.
            for (Kind kind : levels[level]) list->addMissionsObjective.push_back(Data(kind));
            // The level number in the door's name lets a test tell which level's keys were
            // registered.
            list->DoorKeys.push_back({"Door of level " + std::to_string(level), false, true, ""});
            initiator->missionList.push_back(list);
        }
        player = &Player();
        if (withRespawner) {
            engine::GameObject& spawns = Place("Respawner", {0, 0, 0});
            respawner = &spawns.AddComponent<pkg::character::Respawner>();
            // Makes seven places, for levels 0 to 6, however many lists the test passes. The x
            // coordinate is ten times the level, so the player's position tells which one was
            // used: level 1 is at x = 10.
            for (int level = 0; level < 7; ++level) {
                engine::GameObject& at = Place("Spawn" + std::to_string(level), {10.0f * level, 0, 3});
                at.SetActive(true);
                respawner->spawnLocations.push_back({level, &at});
            }
            spawns.SetActive(true);
        }
        // Activated only now, when its fields, its lists and the spawn places are complete, so the
        // component does not start on a half-filled stage.
        object.SetActive(true);
        Place("Start", {0, 0, 0}).AddComponent<Initialization>().gameObject().SetActive(true);
    }
    std::string Title() const { return initiator->titleText->text; }
    bool NextShown() const { return initiator->buttonNext->activeSelf(); }
    bool PreShown() const { return initiator->buttonPre->activeSelf(); }
    bool Done() const { return initiator->CompleteCheckMark->activeSelf(); }
    // The fixture titles each kind's data "Do " followed by its event name.
    static std::string TitleOf(Kind kind) { return "Do " + EventOf(kind); }
    std::vector<std::string> Raised() const { return pkg::character::GlobalEvents::Get().raised(); }

    MissionInitiator* initiator = nullptr;
    pkg::character::Respawner* respawner = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_F(InitiatorTest, SetUpRegistersTheSelectedLevelThenPlacesThePlayerThenTellsTheDoors) {
    // Registered before the set-up runs. If the set-up left the bus as it was, logging the event
    // afterwards would raise the count to 1.
    Counter stale;
    events->AddListenerToEvent("Leftover", &stale);
    // Level 1 has three objectives and level 0 has two, so the counts of 3 below can only come
    // from the selected level.
    data->selectedMission = 1;
    BuildStage(
        {{Kind::PICKUP_KEY, Kind::ESCAPE_TUNEL}, {Kind::PICKUP_KEY, Kind::OPEN_GATE, Kind::ESCAPE_TUNEL}});
    Frames(1);

    events->LogEvent("Leftover");
    EXPECT_EQ(stale.count, 0) << "the event bus starts the stage empty";
    ASSERT_EQ(manager->MissionTypes().size(), 3u);
    EXPECT_EQ(manager->MissionTypes()[1].mission->KindName(), "OPEN_GATE");
    EXPECT_EQ(manager->totalMissions, 3);
    EXPECT_EQ(manager->GetMissions().size(), 3u) << "the start-up missions are created";
    EXPECT_TRUE(doors->T_DoorKey.contains("Door of level 1"));
    EXPECT_FALSE(doors->T_DoorKey.contains("Door of level 0"));
    EXPECT_EQ(initiator->respawner.Get(), respawner);
    EXPECT_EQ(player->transform().position(), (engine::Vector3{10, 0, 3})) << "at level 1's spawn location";
    // Compares the whole list, so the order counts as well as the names: the doors may be told to
    // open only after their keys are registered.
    EXPECT_EQ(Raised(), (std::vector<std::string>{"DoorKeysRegistered", "OpenDoors", "DoorWayBlocker"}));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(rt().Time().timeScale, 0) << "the stage waits for the player to close the panel";
    EXPECT_TRUE(manager->ObjectiveDetailScreen->activeSelf());
    EXPECT_EQ(Title(), TitleOf(Kind::PICKUP_KEY));
}

TEST_F(InitiatorTest, AStoredMissionThatIsNoLevelPlaysMissionZero) {
    // Nine lies outside 0 to 6. The fallback to level 0 shows in four places: two objectives
    // instead of three, the first kind, the door key and the spawn at x = 0.
    data->selectedMission = 9;
    BuildStage(
        {{Kind::PICKUP_KEY, Kind::ESCAPE_TUNEL}, {Kind::OPEN_GATE, Kind::CLIMB_LADDER, Kind::ESCAPE_TUNEL}});
    Frames(1);
    EXPECT_EQ(manager->totalMissions, 2);
    EXPECT_EQ(manager->MissionTypes()[0].mission->KindName(), "PICKUP_KEY");
    EXPECT_TRUE(doors->T_DoorKey.contains("Door of level 0"));
    EXPECT_EQ(player->transform().position(), (engine::Vector3{0, 0, 3}));
    // The whole list is compared, so the fallback must report this error once and raise no other.
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"selectedMission 9 is not a level number (0 to 6); playing mission 0"}));
}

TEST_F(InitiatorTest, WithoutARespawnerTheSetUpStopsBeforeTheDoorEvents) {
    BuildStage({{Kind::PICKUP_KEY, Kind::ESCAPE_TUNEL}}, false);
    Frames(1);
    EXPECT_EQ(manager->totalMissions, 2) << "the objectives are registered";
    // The first event is raised and the two door events are not, which places the search for the
    // respawner between them.
    EXPECT_EQ(Raised(), (std::vector<std::string>{"DoorKeysRegistered"}));
    // Stops here when there are no errors, since back() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no Respawner"), std::string::npos) << errors.back();
}

TEST_F(InitiatorTest, TheArrowsWalkTheObjectivesAndShowOnlyWhereThereIsMoreToSee) {
    BuildStage({{Kind::PICKUP_KEY, Kind::OPEN_GATE, Kind::ESCAPE_TUNEL}});
    Frames(1);
    // One user action with the title and arrows expected after it. The steps build on each other,
    // so their order matters.
    struct Step {
        const char* action;
        Kind shown;
        bool next, pre;
    };
    // Traced by arrow index: the first view is 0, next gives 1, next gives 2, previous gives 1.
    // Touching row 2 shows objective 2 with both arrows hidden but leaves the index at 1, so the
    // last next goes to 2 and not past the end.
    const Step steps[] = {
        {"first view", Kind::PICKUP_KEY, true, false},     {"next", Kind::OPEN_GATE, true, true},
        {"next", Kind::ESCAPE_TUNEL, false, true},         {"previous", Kind::OPEN_GATE, true, true},
        {"touch row 2", Kind::ESCAPE_TUNEL, false, false}, {"next", Kind::ESCAPE_TUNEL, false, true},
    };
    // The set-up left the stage paused with its panel open, and the start delay does not run until
    // the panel is closed.
    manager->OnObjectiveShowButtonClick(false);
    Seconds(3.1);  // the missions start and their rows appear
    ASSERT_EQ(rows->childCount(), 3u);
    // "first view" matches none of the actions below, so that step checks what the set-up itself
    // put on the screen.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        const std::string action = s.action;
        if (action == "next") initiator->ShowNextObjective();
        if (action == "previous") initiator->ShowPreObjective();
        if (action == "touch row 2")
            rows->GetChild(2)->GetComponent<ObjectiveDisplay>()->ShowDetailObjectiveUI();
        EXPECT_EQ(Title(), TitleOf(s.shown));
        EXPECT_EQ(initiator->dicriptionText->text, "the " + EventOf(s.shown) + " thing");
        EXPECT_EQ(initiator->rewardText->text, "100");
        EXPECT_EQ(NextShown(), s.next);
        EXPECT_EQ(PreShown(), s.pre);
    }
    EXPECT_EQ(initiator->showObjectiveNumber, 2) << "the row left the arrow index alone; next went on from 1";
}

TEST_F(InitiatorTest, ALevelWithOneObjectiveShowsNoArrows) {
    BuildStage({{Kind::ESCAPE_TUNEL}});
    Frames(1);
    EXPECT_EQ(Title(), TitleOf(Kind::ESCAPE_TUNEL));
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(PreShown());
    EXPECT_EQ(initiator->showTotalObjective, 1);
}

TEST_F(InitiatorTest, TheCompletionMarkShowsForSucceededObjectivesEvenAfterTheyRetire) {
    // Changed before the stage is built, so the mission gets a limit of 1 s.
    Data(Kind::CLIMB_LADDER)->timeBased = true;
    Data(Kind::CLIMB_LADDER)->missionTime = 1;
    BuildStage({{Kind::PICKUP_KEY, Kind::CLIMB_LADDER, Kind::ESCAPE_TUNEL}});
    Frames(1);
    manager->OnObjectiveShowButtonClick(false);
    Seconds(3.1);
    // The mark is set when an objective is shown, so the test shows it again after each change
    // before reading the mark.
    initiator->ShowSelectedObjective(0);
    EXPECT_FALSE(Done()) << "not before its success";

    // The missions started at 3 s, so the ladder has now run for 0.1 + 1.5 = 1.6 s against its
    // limit of 1.
    Seconds(1.5);
    Report(Kind::PICKUP_KEY);  // the ladder's time has run out by now: it fails at this examination
    initiator->ShowSelectedObjective(0);
    EXPECT_TRUE(Done());
    initiator->ShowSelectedObjective(1);
    EXPECT_FALSE(Done()) << "a failed objective shows no mark";

    // Longer than the 3 s a finished mission stays listed. The succeeded key and the failed ladder
    // both retire and the escape remains.
    Seconds(4);
    ASSERT_EQ(manager->GetMissions().size(), 1u) << "the finished missions have retired";
    // The key's mission is gone from the manager's list by now, so the mark has to come from a
    // result kept elsewhere.
    initiator->ShowSelectedObjective(0);
    EXPECT_TRUE(Done());
    initiator->ShowSelectedObjective(2);
    EXPECT_FALSE(Done());
}

TEST_F(InitiatorTest, TheMissionListDisplayShowsEachMissionAndDecidesSuccessItself) {
    BuildStage({{Kind::PICKUP_KEY, Kind::ESCAPE_TUNEL}});
    engine::GameObject& object = Place("MissionList", {0, 0, 0});
    auto& text = object.AddComponent<engine::Text>();
    object.AddComponent<MissionManagerDisplay>();
    object.SetActive(true);
    Frames(1);
    manager->OnObjectiveShowButtonClick(false);
    Seconds(0.5);
    // Half a second of the 3 s start delay has passed, which leaves 2.5. Once a mission runs, the
    // "Begins in" part disappears.
    EXPECT_EQ(text.text, "\n 0/1 - Begins in 2.5\n 0/1 - Begins in 2.5");
    Seconds(3);
    // Logged straight to the bus, where Report would also have the manager examine its missions.
    // The success and the counter of 1 below therefore come from the display's own update in the
    // next frame.
    events->LogEvent(EventOf(Kind::PICKUP_KEY));  // no examination by the manager
    Frames(1);
    EXPECT_EQ(text.text, "\n 1/1 - Success!\n 0/1");
    EXPECT_EQ(manager->completeMissionCounter, 1);
}

TEST_F(InitiatorTest, TheUniqueDrawTakesEachOfOneToSixOnceThenRefills) {
    BuildStage({{Kind::ESCAPE_TUNEL}});
    // The pool starts empty, and false forbids refilling it, so -1 stands for no number drawn.
    EXPECT_EQ(initiator->GetUniqueRandomMission(false), -1) << "an empty pool without refill gives nothing";
    std::set<int> drawn;
    // The first call fills the pool with 1 to 6, and each draw removes its number. Six draws that
    // give six distinct values prove there was no repeat.
    for (int i = 0; i < 6; ++i) drawn.insert(initiator->GetUniqueRandomMission(true));
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(initiator->missionRandList.empty());
    // The seventh draw finds the pool empty, refills it with six numbers and takes one, which
    // leaves five.
    const int again = initiator->GetUniqueRandomMission(true);
    EXPECT_TRUE(again >= 1 && again <= 6);
    EXPECT_EQ(initiator->missionRandList.size(), 5u);
}

}  // namespace
