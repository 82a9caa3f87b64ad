// Where the guidance leads for each running objective: the place that advances it, or what the
// player needs first, and the exit only once it is the last thing left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hud/ObjectivePlaces.h"
#include "game/missions/triggers/MissionCompleteTrigger.h"
#include "game/missions/triggers/PickUpKeyListner.h"
#include "game/support/StageFixture.h"
#include "game/world/DoorOpenInteractable.h"

namespace {

using Kind = ObjectiveTypes;

class ObjectivePlacesTest : public gametest::StageFixture {
  protected:
    ObjectivePlacesTest() {
        AddKinds({Kind::PICKUP_KEY, Kind::OPEN_GATE, Kind::ESCAPE_TUNEL});
        Frames(1);
        manager->CreateStartupMissions(3, true);
        engine::GameObject& key = Place("CellKey", {2, 0, 0});
        auto& pickup = key.AddComponent<PickUpKeyListner>();
        pickup.keyName = "CellKeyA";
        pickup.eventType = EventOf(Kind::PICKUP_KEY);
        key.SetActive(true);
        engine::GameObject& gate = Place("CellGate", {0, 0, 5});
        door = &gate.AddComponent<DoorOpenInteractable>();
        door->keyName = "CellKeyA";
        door->DoorEvent = EventOf(Kind::OPEN_GATE);
        door->doorStatus.resize(1);  // locked by its key in this level, like the cell gates
        gate.SetActive(true);
        engine::GameObject& tunnel = Place("Tunnel", {10, 0, 10});
        tunnel.AddComponent<MissionCompleteTrigger>();
        tunnel.SetActive(true);
        Seconds(3.1);  // the objectives start
    }
    std::vector<std::string> Places() const {
        std::vector<std::string> names;
        for (const ObjectivePlace& place : OpenObjectivePlaces(*manager))
            names.push_back(place.object->name() + " for " + place.mission->KindName().data());
        return names;
    }
    DoorOpenInteractable* door = nullptr;
};

TEST_F(ObjectivePlacesTest, ALockedDoorLeadsToItsKeyAndTheExitComesLast) {
    EXPECT_EQ(Places(), (std::vector<std::string>{"CellKey for PICKUP_KEY", "CellKey for OPEN_GATE"}))
        << "the gate is locked: its key first; the tunnel is not open yet";

    door->isNOKeyNeed = true;
    EXPECT_EQ(Places(), (std::vector<std::string>{"CellKey for PICKUP_KEY", "CellGate for OPEN_GATE"}));

    Report(Kind::PICKUP_KEY);
    door->isopen = true;
    EXPECT_EQ(Places(), (std::vector<std::string>{})) << "an opened door is no place to go";

    Report(Kind::OPEN_GATE);
    EXPECT_EQ(Places(), (std::vector<std::string>{"Tunnel for ESCAPE_TUNEL"}))
        << "the escape is all that is left";
}

}  // namespace
