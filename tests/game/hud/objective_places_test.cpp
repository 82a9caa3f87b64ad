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
        // The pickup and the gate are tied by this key name, not by the object name: "CellKeyA" is
        // matched against the door's keyName, while the expected texts below show the object,
        // "CellKey".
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
        this->tunnel = &tunnel;
        Seconds(3.1);  // the objectives start
    }
    // Gives each place as "object for KIND" in the order the lookup returns them, so the
    // comparisons below check the order as well as the content. KindName is appended as a C string
    // and must therefore end in a null character.
    std::vector<std::string> Places() const {
        std::vector<std::string> names;
        for (const ObjectivePlace& place : OpenObjectivePlaces(*manager))
            names.push_back(place.object->name() + " for " + place.mission->KindName().data());
        return names;
    }
    DoorOpenInteractable* door = nullptr;
    engine::GameObject* tunnel = nullptr;
};

TEST_F(ObjectivePlacesTest, ALockedDoorLeadsToItsKeyAndTheExitComesLast) {
    // The same key appears twice because two objectives lead to it: one wants it picked up, the
    // other needs it for the gate.
    EXPECT_EQ(Places(), (std::vector<std::string>{"CellKey for PICKUP_KEY", "CellKey for OPEN_GATE"}))
        << "the gate is locked: its key first; the tunnel is not open yet";

    // With no key needed the gate serves its own objective, while the key is still listed for
    // PICKUP_KEY.
    door->isNOKeyNeed = true;
    EXPECT_EQ(Places(), (std::vector<std::string>{"CellKey for PICKUP_KEY", "CellGate for OPEN_GATE"}));

    // The report alone finishes the objective: the key object stays active in the scene, yet its
    // entry goes.
    Report(Kind::PICKUP_KEY);
    door->isopen = true;
    EXPECT_EQ(Places(), (std::vector<std::string>{"CellGate for OPEN_GATE"}))
        << "closing logs the gate's event too, so an opened gate serves while its objective runs";

    Report(Kind::OPEN_GATE);
    EXPECT_EQ(Places(), (std::vector<std::string>{"Tunnel for ESCAPE_TUNEL"}))
        << "the escape is all that is left";
}

TEST_F(ObjectivePlacesTest, TheSewerServesOnlyWithoutAPlainExitAndAsksForItsKeyFirst) {
    engine::GameObject& drain = Place("Drain", {-10, 0, 0});
    auto& sewer = drain.AddComponent<MissionCompleteTrigger>();
    // Marks this exit as the sewer, which gives way to the plain exit the fixture has already
    // placed.
    sewer.isSewer = true;
    sewer.keyName = "SewerKey";
    drain.SetActive(true);
    engine::GameObject& key = Place("SewerKey", {-5, 0, 0});
    key.AddComponent<PickUpKeyListner>().keyName = "SewerKey";
    key.SetActive(true);
    // With these two done, only the escape is left to be led to.
    Report(Kind::PICKUP_KEY);
    Report(Kind::OPEN_GATE);
    EXPECT_EQ(Places(), (std::vector<std::string>{"Tunnel for ESCAPE_TUNEL"}));

    // Taking the plain exit out of the stage brings in the sewer, and its key comes first.
    tunnel->SetActive(false);
    EXPECT_EQ(Places(), (std::vector<std::string>{"SewerKey for ESCAPE_TUNEL"}));
    // The key is gone without being collected, so the grate itself is the only place left to show.
    key.SetActive(false);
    EXPECT_EQ(Places(), (std::vector<std::string>{"Drain for ESCAPE_TUNEL"})) << "no key in sight: the grate";
}

}  // namespace
