/*
 * Checks the path from objective data to running missions: the defaults of a new objective, the
 * values each kind copies from the manager's data, the missions a level's list registers, and the
 * doors it hands to the door registry. A list entry supplies just its kind; the mission takes its
 * event name from the manager's data field for that kind. The last test loads the same types from
 * their asset files. Data has to be changed before a mission is made from it, since the mission
 * keeps copies of the values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/core/ContentLoader.h"
#include "game/missions/MissionList.h"
#include "game/missions/ObjectiveKinds.h"
#include "game/support/LevelFixture.h"
#include "game/world/DoorKeyController.h"
#include "packages/character/GlobalEvents.h"

namespace {

using Quellmar::MissionSystem::Mission;
using Kind = ObjectiveTypes;

class ObjectiveCatalogueTest : public gametest::LevelFixture {};

TEST_F(ObjectiveCatalogueTest, ANewObjectiveNeedsOneEventGivesAHundredAndShowsItsSuccess) {
    MissionObjective objective;
    EXPECT_EQ(objective.objectiveTypes, Kind::KILL_WATCH_GUARD);
    EXPECT_EQ(objective.minEvents, 1);
    EXPECT_EQ(objective.score, 100);
    EXPECT_FALSE(objective.timeBased);
    EXPECT_TRUE(objective.isShowSuccessUI);
    EXPECT_EQ(objective.missionTime, 0);
}

// Every kind copies its values from the manager's data field of its own kind (the fixture names each
// field's event after its kind) and stays of its kind when copied fresh.
TEST_F(ObjectiveCatalogueTest, EachKindFillsItselfFromItsOwnDataField) {
    // Names are gathered in a set, where two kinds with the same name would collapse into one and
    // leave the set smaller than the number of kinds.
    std::set<std::string_view> kinds;
    for (const auto& [name, kind] : engine::EnumTraits<Kind>::entries) {
        auto data = Data(kind);
        // The score differs from kind to kind, so a kind that read another kind's field would be
        // caught. A kind with the value 4, for instance, must come out with 14.
        data->score = 10 + static_cast<int>(kind);
        data->minEvents = 2;
        data->timeBased = true;
        data->missionTime = 7;
        std::shared_ptr<Mission> mission = MakeObjectiveKind(kind);
        ASSERT_NE(mission, nullptr) << name;
        EXPECT_EQ(mission->KindName(), name);
        EXPECT_EQ(mission->eventType, name);
        EXPECT_EQ(mission->descriptionVerb, data->descriptionVerb);
        EXPECT_EQ(mission->descriptionNoun, data->descriptionNoun);
        EXPECT_EQ(mission->score, 10 + static_cast<int>(kind)) << name;
        EXPECT_EQ(mission->minEvents, 2);
        EXPECT_TRUE(mission->timeBased);
        EXPECT_EQ(mission->missionTime, 7);
        // Besides the copied values the mission keeps a reference to the very data object it was
        // filled from.
        EXPECT_EQ(mission->missionObjective, data);
        EXPECT_EQ(mission->successSoundclip, data->successSoundclip);
        EXPECT_TRUE(mission->isShowSuccessUI);
        kinds.insert(mission->KindName());
        // The fresh mission must match in kind and score, so copying may not fall back to the
        // defaults of a new mission, such as a score of 100.
        auto fresh = mission->CreateFresh();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->KindName(), name);
        EXPECT_EQ(fresh->score, 10 + static_cast<int>(kind)) << name;
    }
    EXPECT_EQ(kinds.size(), kObjectiveKindCount) << "no two kinds share a name";
    // The number of kinds, taken as a kind, lies just past the last one; the factory answers null
    // for it instead of making some default mission.
    EXPECT_EQ(MakeObjectiveKind(static_cast<Kind>(kObjectiveKindCount)), nullptr);
}

TEST_F(ObjectiveCatalogueTest, AListRegistersItsKindsInOrderWithValuesFromTheManagersData) {
    MissionList list;
    for (Kind kind : {Kind::PICKUP_KEY, Kind::OPEN_GATE, Kind::ESCAPE_TUNEL}) {
        auto entry = std::make_shared<MissionObjective>();
        entry->objectiveTypes = kind;
        // This name differs from the one in the manager's data, so the later check on eventType
        // can tell which of the two was used.
        entry->eventType = "list entry's own event";
        list.addMissionsObjective.push_back(entry);
    }
    for (const auto& entry : list.addMissionsObjective) entry->AddMission();

    // A reference to the manager's own list, so the size check at the end also sees anything the
    // outside entry would have added.
    const auto& types = manager->MissionTypes();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].mission->KindName(), "PICKUP_KEY");
    EXPECT_EQ(types[1].mission->KindName(), "OPEN_GATE");
    EXPECT_EQ(types[2].mission->KindName(), "ESCAPE_TUNEL");
    EXPECT_EQ(types[1].mission->eventType, "OPEN_GATE") << "from the manager's data, not the list entry";
    // The entry holds its mission weakly and must be locked to reach it. It points at the same
    // object as the manager's list and does not keep it alive.
    EXPECT_EQ(list.addMissionsObjective[0]->ActivateMission.lock(), types[0].mission);

    auto outside = std::make_shared<MissionObjective>();
    outside->objectiveTypes = static_cast<Kind>(42);
    outside->AddMission();
    EXPECT_EQ(types.size(), 3u) << "a value outside the kinds does nothing";
}

TEST_F(ObjectiveCatalogueTest, TwoEntriesOfOneKindBothCountOneEvent) {
    // The same kind is registered twice, which gives two separate missions. One reported event
    // must reach both, so registering for an event may not replace an earlier listener of the same
    // name.
    AddKinds({Kind::PICKUP_KEY, Kind::PICKUP_KEY});
    Frames(1);
    manager->CreateStartupMissions(2, true);
    Seconds(3);
    Report(Kind::PICKUP_KEY);
    EXPECT_TRUE(manager->GetMissions()[0]->succeeded);
    EXPECT_TRUE(manager->GetMissions()[1]->succeeded);
}

TEST_F(ObjectiveCatalogueTest, AnEmptyEventNameCountsEventsLoggedWithAnEmptyName) {
    Data(Kind::OPEN_GATE)->eventType = "";
    auto mission = MakeObjectiveKind(Kind::OPEN_GATE);
    // The mission is started directly, with neither InitialiseMission nor SetEventManager, and
    // still hears the events logged here.
    mission->StartMission();
    events->LogEvent("");
    events->LogEvent("OPEN_GATE");
    EXPECT_EQ(mission->count, 1);
}

TEST_F(ObjectiveCatalogueTest, DoorEntriesGoToTheRegistryAndItsEventIsRaised) {
    // The registry stands in the active scene before the list hands over its doors, because
    // AddKeyToDictionary is not given a registry and has to find it.
    auto& registry = rt().Scenes().GetActiveScene()->CreateObject("Doors").AddComponent<DoorKeyController>();
    registry.doorkeyEvent = "DoorKeysRegistered";
    int raised = 0;
    pkg::character::GlobalEvents::Get().Subscribe("DoorKeysRegistered", [&] { ++raised; });

    MissionList list;
    // The second value is the permanent lock and the third shows through isNoKeyNeed. Three
    // entries with one repeated name leave two doors, and the event is raised once for the list,
    // not once per entry.
    list.DoorKeys = {{"CellDoor", true, false, "Locked for good"},
                     {"HallDoor", false, true, ""},
                     {"CellDoor", false, false, "second entry"}};
    list.AddKeyToDictionary();
    ASSERT_EQ(registry.T_DoorKey.size(), 2u);
    EXPECT_TRUE(registry.isDoorPermentLock("CellDoor"));
    EXPECT_EQ(registry.DoorLockInfo("CellDoor"), "Locked for good")
        << "a repeated name keeps its first entry";
    EXPECT_TRUE(registry.isNoKeyNeed("HallDoor"));
    EXPECT_EQ(registry.DoorLockInfo("Nowhere"), "");
    EXPECT_EQ(raised, 1);
}

TEST_F(ObjectiveCatalogueTest, ObjectiveAndListAssetsLoadFromTheirFiles) {
    auto& content = rt().Content();
    // Errors left from earlier loads are dropped first, so the loop below reports just those of
    // this asset.
    content.ClearErrors();
    auto list = content.LoadAsset<MissionList>("missions/Level0.json");
    ASSERT_NE(list, nullptr);
    for (const auto& e : content.Errors()) ADD_FAILURE() << e.ToString();
    ASSERT_EQ(list->addMissionsObjective.size(), 2u);
    const auto& key = *list->addMissionsObjective[0];
    EXPECT_EQ(key.objectiveTypes, Kind::PICKUP_KEY);
    EXPECT_EQ(key.eventType, "PickUpCellKey");
    EXPECT_EQ(key.minEvents, 1);
    EXPECT_EQ(key.score, 250);
    EXPECT_NE(key.ObjectiveUI, nullptr);
    EXPECT_EQ(list->addMissionsObjective[1]->objectiveTypes, Kind::ESCAPE_TUNEL);
    EXPECT_EQ(list->addMissionsObjective[1]->score, 100) << "an unset field keeps its default";
    // Loading the objective by its own path gives the same object the list refers to, so a change
    // made through one is seen through the other.
    EXPECT_EQ(content.LoadAsset<MissionObjective>("missions/PickupCellKey.json"),
              list->addMissionsObjective[0])
        << "shared by reference";
    ASSERT_EQ(list->DoorKeys.size(), 1u);
    EXPECT_EQ(list->DoorKeys[0].DoorKeyName, "CellDoor");
    EXPECT_TRUE(list->DoorKeys[0].isAutoOpen);
}

}  // namespace
