// The stage's key and door registry, key doors with their per-level state, and the sliding doors.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Tweens.h"
#include "engine/ui/Text.h"
#include "game/support/StageFixture.h"
#include "game/world/DoorOpenInteractable.h"
#include "game/world/SlidingDoorHorizontal.h"
#include "packages/character/GlobalEvents.h"
#include "packages/character/InteractAbility.h"
#include "packages/character/PlayerCharacter.h"

namespace {

using Kind = ObjectiveTypes;
using Status = DoorOpenInteractable::DoorStatus;

// Key door tests combine three inputs: the keys in the registry, the door's status list and the
// mission selected in the data manager. Results are read from the door's fields and from the trace
// records.
class DoorsTest : public gametest::StageFixture {
  protected:
    // A key door at (0, 0, 10) opened by "CellKey", logging the open-gate event, with its message text,
    // message animation, opening animation and sound source; its Start has run.
    DoorOpenInteractable& KeyDoor(std::vector<Status> statuses) {
        // The door picks its status when Start runs in the frame at the end, so a test sets
        // data->selectedMission before calling this. Keys can be added later, because the door
        // looks for them when it is used.
        engine::GameObject& object = Place("CellDoor", {0, 0, 10});
        auto& open = object.AddComponent<engine::TweenPosition>();
        open.SetEnabled(false);
        open.to = {3, 0, 10};
        object.AddComponent<engine::AudioSource>().playOnAwake = false;
        auto& door = object.AddComponent<DoorOpenInteractable>();
        door.keyName = "CellKey";
        door.DoorEvent = EventOf(Kind::OPEN_GATE);
        door.doorStatus = std::move(statuses);
        door.doorSound = engine::AudioClip::Named("door-creak", 0.5);
        engine::GameObject& info = object.AddChild(std::make_unique<engine::GameObject>("Info"));
        door.doorinfoText = &info.AddComponent<engine::Text>();
        auto& infoShow = info.AddComponent<engine::TweenScale>();
        infoShow.SetEnabled(false);
        door.DoorInfoTween = &infoShow;
        object.SetActive(true);
        Frames(1);
        return door;
    }
    // What the character kit does when the player presses interact at the door.
    void Use(DoorOpenInteractable& door) {
        // The readiness call is not just a guard: it also looks for the key and sets
        // isKeyAvailable, so calling Interact alone would miss a key picked up since the last
        // call.
        if (door.IsInteractionReady()) door.Interact();
    }
    long DoorEvents() const {
        const auto names = Events();
        return std::count(names.begin(), names.end(), EventOf(Kind::OPEN_GATE));
    }
    long DoorSounds() const {
        const auto clips = Values("audio", "clip");
        return std::count(clips.begin(), clips.end(), "door-creak");
    }
    // Seven copies cover levels 0 to 6. In a Status the first two flags are the permanent lock and
    // the free pass without a key, the third switches the door spawner on, and the last text is
    // the message for the player.
    static std::vector<Status> Everywhere(Status status) { return std::vector<Status>(7, status); }
};

// Keys form a list that keeps duplicates, while doors form a map with unique names. Removing one
// CellKey from CellKey, CellKey, YardKey leaves CellKey, YardKey, so the key still counts as held.
TEST_F(DoorsTest, TheRegistryKeepsKeysInPickupOrderAndOneEntryPerDoor) {
    doors->AddKey("CellKey");
    doors->AddKey("CellKey");
    doors->AddKey("YardKey");
    doors->RemoveKey("CellKey");
    EXPECT_EQ(doors->keyList, (std::vector<std::string>{"CellKey", "YardKey"})) << "only the first goes";
    doors->RemoveKey("NoSuchKey");
    EXPECT_TRUE(doors->isKeyAvaible("CellKey"));
    EXPECT_FALSE(doors->isKeyAvaible("cellkey")) << "names are compared exactly";

    // The flags are the permanent lock and then the free pass, so the ignored second entry
    // contradicts the first in every value and an overwrite would show in all three checks below.
    // Unknown names answer with false or an empty text.
    doors->AddDoorKey("Gate", {true, false, "Sealed"});
    doors->AddDoorKey("Gate", {false, true, "Open"});
    EXPECT_EQ(doors->T_DoorKey.size(), 1u);
    EXPECT_TRUE(doors->isDoorPermentLock("Gate")) << "a repeated name keeps the first entry";
    EXPECT_FALSE(doors->isNoKeyNeed("Gate"));
    EXPECT_EQ(doors->DoorLockInfo("Gate"), "Sealed");
    EXPECT_EQ(doors->DoorLockInfo("Nowhere"), "");
    EXPECT_FALSE(doors->isDoorPermentLock("Nowhere"));
    EXPECT_EQ(errors.size(), 1u) << "the repeated door entry is reported";
    doors->RemoveDoorKey("Nowhere");
    doors->RemoveDoorKey("Gate");
    EXPECT_TRUE(doors->T_DoorKey.empty());
}

TEST_F(DoorsTest, AKeyDoorShowsItsMessageUntilTheKeyThenOpensAndClosesLoggingEachTime) {
    DoorOpenInteractable& door = KeyDoor(Everywhere({"", false, false, false, "Find the cell key"}));
    // The registry entry carries the key's name, not the object's name "CellDoor", because the
    // door removes it by keyName once the key is found.
    doors->AddDoorKey("CellKey", {false, false, ""});
    Use(door);
    EXPECT_EQ(door.doorinfoText->text, "Find the cell key");
    EXPECT_TRUE(door.DoorInfoTween->enabled());
    EXPECT_FALSE(door.isopen);
    EXPECT_EQ(DoorEvents(), 0);

    doors->AddKey("CellKey");
    doors->AddKey("CellKey");  // a key taken twice opens the door as one does
    Use(door);
    EXPECT_TRUE(door.isKeyAvailable);
    EXPECT_TRUE(door.isopen);
    EXPECT_TRUE(door.tweener->enabled()) << "the opening animation runs";
    EXPECT_TRUE(door.tweener->playingForward());
    EXPECT_FALSE(doors->T_DoorKey.contains("CellKey")) << "finding the key drops the door's entry";
    EXPECT_EQ(DoorEvents(), 1);
    EXPECT_EQ(DoorSounds(), 1);

    // Interacting toggles the door. The event and sound totals therefore go from 1 to 2, and a
    // mission that counts this event would count the closing as well.
    Use(door);
    EXPECT_FALSE(door.isopen);
    EXPECT_FALSE(door.tweener->playingForward()) << "closing runs it back";
    EXPECT_EQ(DoorEvents(), 2) << "closing counts too";
    EXPECT_EQ(DoorSounds(), 2);
}

TEST_F(DoorsTest, ReadinessLatchesTheKeyForTheRestOfTheStage) {
    DoorOpenInteractable& door = KeyDoor(Everywhere({}));
    EXPECT_TRUE(door.IsInteractionReady()) << "a door is always ready";
    EXPECT_FALSE(door.isKeyAvailable);
    doors->AddKey("CellKey");
    EXPECT_TRUE(door.IsInteractionReady());
    EXPECT_TRUE(door.isKeyAvailable);
    // Use asks for readiness again, now with an empty key list. The door opens only if that second
    // look leaves isKeyAvailable set instead of clearing it.
    doors->ClearKeyList();
    Use(door);
    EXPECT_TRUE(door.isopen) << "once found, the key stays found";
}

TEST_F(DoorsTest, TheLevelPlayedDecidesWhetherTheDoorIsLockedFreeOrKeyed) {
    struct Case {
        const char* name;
        Status level2;
        bool holdKey;
        bool opens;
    };
    // The first case holds the key and still fails, so the permanent lock outranks the key. The
    // second opens with no key at all, and the last two differ only in whether the key is held.
    const Case cases[] = {
        {"locked for good, even with its key", {"", true, false, false, "Bricked up"}, true, false},
        {"free, without any key", {"", false, true, false, ""}, false, true},
        {"keyed, without its key", {"", false, false, false, "Locked"}, false, false},
        {"keyed, with its key", {"", false, false, false, "Locked"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart drops the old runtime with its scene objects, so each case starts without keys
        // or an open door. BuildLevel renews the level's pointers, but `doors` is set up in the
        // StageFixture constructor, which does not run again, so it is recreated here. Its event
        // names stay unset because no case raises them.
        Restart();
        BuildLevel();
        doors = &rt().Scenes().GetActiveScene()->CreateObject("Doors").AddComponent<DoorKeyController>();
        data->selectedMission = 2;
        // Only level 2's entry differs, so reading another entry would show.
        std::vector<Status> statuses = Everywhere({"", false, true, false, ""});
        statuses[2] = c.level2;
        DoorOpenInteractable& door = KeyDoor(statuses);
        if (c.holdKey) doors->AddKey("CellKey");
        Use(door);
        EXPECT_EQ(door.isopen, c.opens);
        EXPECT_EQ(DoorEvents(), c.opens ? 1 : 0);
        // The message appears only when the door refuses; a door that opens leaves the text empty.
        EXPECT_EQ(door.doorinfoText->text, c.opens ? "" : c.level2.DoorInfo);
    }
}

TEST_F(DoorsTest, TheDoorEventMakesEveryKeyDoorReReadItsStateTwoSecondsLater) {
    std::vector<Status> statuses = Everywhere({"", false, true, false, ""});
    statuses[3] = {"Level 3", true, false, true, "Sealed in level 3"};
    engine::GameObject& spawner = Place("DoorSpawner", {0, 0, 20});
    // The spawner starts active, so finding it inactive after the first frame shows that the door
    // switched it off for level 0.
    spawner.SetActive(true);
    DoorOpenInteractable* door = nullptr;
    {
        engine::GameObject& object = Place("Gate", {0, 0, 10});
        object.AddComponent<engine::TweenPosition>().SetEnabled(false);
        door = &object.AddComponent<DoorOpenInteractable>();
        door->doorStatus = statuses;
        door->doorSpawner = &spawner;
        object.SetActive(true);
        Frames(1);
    }
    EXPECT_TRUE(door->isNOKeyNeed);
    EXPECT_FALSE(spawner.activeSelf()) << "level 0 has no door spawner";

    data->selectedMission = 3;
    // The event only starts a delay. At 1.9 s the old state must still hold, and another 0.15 s
    // brings the total to 2.05 s, just past the two seconds.
    pkg::character::GlobalEvents::Get().Raise("OpenDoors");
    Seconds(1.9);
    EXPECT_TRUE(door->isNOKeyNeed);
    Seconds(0.15);
    EXPECT_TRUE(door->isPermentLock);
    EXPECT_FALSE(door->isNOKeyNeed);
    EXPECT_EQ(door->DoorInfo, "Sealed in level 3");
    EXPECT_TRUE(spawner.activeSelf());

    // This door is the only listener in the scene, so the count has to drop to exactly 0.
    door->gameObject().SetActive(false);
    EXPECT_EQ(pkg::character::GlobalEvents::Get().SubscriberCount("OpenDoors"), 0u)
        << "a disabled door stops listening";
}

TEST_F(DoorsTest, AStoredMissionThatIsNoLevelPlaysTheDoorsOfMissionZero) {
    // Every other entry is locked, so a free door can only have come from entry 0. The values
    // tried are one past the last level, a negative one and a very large one.
    std::vector<Status> statuses = Everywhere({"", true, false, false, "Locked here"});
    statuses[0] = {"Level 0", false, true, false, ""};
    for (int stored : {7, -1, 1000000}) {
        SCOPED_TRACE(stored);
        data->selectedMission = stored;
        // Each value has to produce one error of its own, so the list is emptied before the next
        // door starts. Doors from earlier rounds stay in the scene but have already had their
        // Start.
        errors.clear();
        DoorOpenInteractable& door = KeyDoor(statuses);
        EXPECT_TRUE(door.isNOKeyNeed);
        EXPECT_FALSE(door.isPermentLock);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("playing mission 0"), std::string::npos) << errors[0];
        door.SetDoorStatus();
        EXPECT_EQ(errors.size(), 1u) << "the same bad value is reported once";
    }
}

TEST_F(DoorsTest, ADoorWithoutAStateForTheLevelKeepsItsStateAndSaysSo) {
    data->selectedMission = 5;
    // The only entry is for level 0 and is locked, so an unlocked door shows that the missing
    // level 5 did not fall back to it.
    DoorOpenInteractable& door = KeyDoor({{"Level 0", true, false, false, "Locked"}});
    EXPECT_FALSE(door.isPermentLock);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no entry for level 5"), std::string::npos) << errors[0];
    Use(door);
    EXPECT_FALSE(door.isopen) << "it still wants its key";
}

TEST_F(DoorsTest, ThePlayersInteractAbilityOpensTheDoorOnceTheKeyIsHeld) {
    DoorOpenInteractable& door = KeyDoor(Everywhere({"", false, false, false, "Locked"}));
    // The player stands 1.5 units in front of the door at z 10 and interacts along +z, towards it.
    // The first attempt returns the door although it stays shut, because the door is always ready
    // and refuses only inside Interact.
    engine::GameObject& player = Player({0, 0, 8.5f});
    auto* ability = player.GetComponent<pkg::character::PlayerCharacter>()->interactAbility();
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->TryInteract({0, 0, 1}), &door);
    EXPECT_FALSE(door.isopen);
    doors->AddKey("CellKey");
    ability->TryInteract({0, 0, 1});
    EXPECT_TRUE(door.isopen);
    EXPECT_EQ(DoorEvents(), 1);
}

TEST_F(DoorsTest, AHorizontalDoorSlidesToItsOpenXForAnythingAndBack) {
    engine::GameObject& trigger = TriggerVolume("SlidingDoor", {0, 0, 0});
    trigger.AddComponent<engine::AudioSource>().playOnAwake = false;
    engine::GameObject& panel = trigger.AddChild(std::make_unique<engine::GameObject>("Panel"));
    panel.transform().localPosition = {4, 0, 3};
    auto& sliding = trigger.AddComponent<SlidingDoorHorizontal>();
    sliding.door = &panel;
    sliding.openCloseSound = engine::AudioClip::Named("slide", 0.2);
    trigger.SetActive(true);
    engine::GameObject& guard = Walker("Enemy");
    Frames(1);

    MoveTo(guard, {0, 0, 0});
    EXPECT_TRUE(sliding.openDoor) << "no tag check";
    Seconds(0.6);
    // The panel moves 5 units per second from x 4. MoveTo has already run two frames, so 0.6 s
    // later it has moved for about 0.633 s and stands near 7.17. One frame is worth about 0.083
    // units, so the tolerance allows for a start one frame late.
    EXPECT_NEAR(panel.transform().position().x, 4 + 5 * (0.6 + 2 * kDt), 0.1);
    // The full 6 units take 1.2 s and about 1.63 s have now passed, so the exact 10 shows that the
    // panel stops at its end and does not overshoot.
    Seconds(1);
    EXPECT_FLOAT_EQ(panel.transform().position().x, 10);
    EXPECT_FLOAT_EQ(panel.transform().position().z, 3);

    MoveTo(guard, {0, 0, -60});
    EXPECT_FALSE(sliding.openDoor);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(panel.transform().position().x, 4);
    const auto clips = Values("audio", "clip");
    // The sound is counted over both crossings, so a door that replayed it on each frame with the
    // guard inside would fail here.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "slide"), 2) << "once in, once out";
}

}  // namespace
