// The level's objective triggers and hooks: who reports which event, once, and only for the player;
// the exit and the sewer; the enemies' death steps and the watch guards; the score and click listeners.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Tweens.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/missions/ObjectiveSites.h"
#include "game/missions/triggers/BossListner.h"
#include "game/missions/triggers/ClickListener.h"
#include "game/missions/triggers/ClimbLadderListner.h"
#include "game/missions/triggers/EnemyDeathEvents.h"
#include "game/missions/triggers/EnemyWatchGuard.h"
#include "game/missions/triggers/MainGateListner.h"
#include "game/missions/triggers/MissionCompleteTrigger.h"
#include "game/missions/triggers/MissionWayBlocker.h"
#include "game/missions/triggers/PBDoorTrigger.h"
#include "game/missions/triggers/PickUpClothesListner.h"
#include "game/missions/triggers/PickUpKeyListner.h"
#include "game/missions/triggers/PickUpLetterListner.h"
#include "game/missions/triggers/ScoreListener.h"
#include "game/missions/triggers/WeaponPickUpQuest.h"
#include "game/support/StageFixture.h"
#include "game/world/DoorOpenInteractable.h"
#include "game/world/PlayerSkin.h"
#include "packages/audio/AudioManager.h"
#include "packages/character/Damageable.h"
#include "packages/character/Inventory.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/enemy_ai/EnemyHealth.h"

namespace {

using Kind = ObjectiveTypes;
using Quellmar::MissionSystem::Mission;

// Common ground for the trigger tests. Objects are set up in a fixed order: place the object, add
// its components, set their fields, and call SetActive(true) last, so that the components come
// alive with their settings in place.
class TriggersTest : public gametest::StageFixture {
  protected:
    // The kinds registered and their missions running, as after the objective panel closed.
    void RunMissions(std::initializer_list<Kind> kinds) {
        // The kinds must be registered before the startup missions are made from them. The single
        // frame lets the manager take its first step, and 3.1 seconds goes just past the
        // three-second wait before the missions start.
        AddKinds(kinds);
        Frames(1);
        manager->CreateStartupMissions(static_cast<int>(kinds.size()), true);
        Seconds(3.1);
    }
    // Returns the first mission of the kind, or null when none was created. Callers use the result
    // unchecked, so they must have passed the kind to RunMissions.
    std::shared_ptr<Mission> MissionOf(Kind kind) const {
        for (const auto& m : manager->GetMissions())
            if (m->KindName() == engine::EnumName(kind)) return m;
        return nullptr;
    }
    // Keeps the order and any repeats of the given kinds, so a comparison with Events() checks the
    // sequence and the number of reports as well as the names.
    std::vector<std::string> Names(std::initializer_list<Kind> kinds) const {
        std::vector<std::string> out;
        for (Kind k : kinds) out.push_back(EventOf(k));
        return out;
    }
    std::vector<std::string> Clips() const { return Values("audio", "clip"); }
    // The clothes or the letter, lying at `at` and ready to be taken.
    void PlaceWearableOrLetter(bool clothes, engine::Vector3 at) {
        engine::GameObject& item = TriggerVolume("Item", at);
        if (clothes) {
            item.AddComponent<PickUpClothesListner>();
        } else {
            item.AddComponent<PickUpLetterListner>();
        }
        item.SetActive(true);
    }
};

TEST_F(TriggersTest, AKeyEnteredTwiceInOnePhysicsStepIsTakenAndReportedOnce) {
    data->GameSoundValue = 0.25f;
    // Both missions have to be running before the key is taken, since the success of the key
    // mission is checked at the end.
    RunMissions({Kind::PICKUP_KEY, Kind::ESCAPE_TUNEL});
    engine::GameObject& key = TriggerVolume("CellKey", {0, 0, 0});
    auto& listener = key.AddComponent<PickUpKeyListner>();
    listener.keyName = "CellKey";
    listener.eventType = EventOf(Kind::PICKUP_KEY);
    key.SetActive(true);
    // The reference turns empty once the object is destroyed, so it can be tested after the move,
    // when the plain reference to the key may no longer be used.
    engine::Ref<engine::GameObject> keyObject = &key;
    engine::GameObject& player = Player();
    // A second collider of the player: both enter the key in the same step.
    engine::GameObject& reach = player.AddChild(std::make_unique<engine::GameObject>("Reach"));
    // The child carries the Player tag like its parent, so its entry passes the player check too.
    // The key thus gets two valid entries in one step, before its removal could prevent the
    // second.
    reach.SetTag("Player");
    auto& reachCollider = reach.AddComponent<engine::CapsuleCollider>();
    reachCollider.isTrigger = true;
    reachCollider.radius = 0.8f;

    MoveTo(player, {0, 0, 0});
    // Two entries must still give one event, one key in the list and one pickup sound.
    EXPECT_EQ(Events(), Names({Kind::PICKUP_KEY}));
    EXPECT_EQ(doors->keyList, (std::vector<std::string>{"CellKey"}));
    EXPECT_FALSE(keyObject) << "the key leaves the level";
    EXPECT_TRUE(MissionOf(Kind::PICKUP_KEY)->succeeded);
    const auto& played = pkg::audio::AudioManager::Get().soundsPlayed;
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].group, "PickUps");
    EXPECT_EQ(played[0].variation, "MagPickUp");
}

TEST_F(TriggersTest, OneShotTriggersReportTheirEventOnceForThePlayerOnly) {
    // One trigger to try: how to add its component, the event it must log, and whether taking it
    // also sets the manager's IsLetterPickup, which the boss waits for.
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> add;
        std::string event;
        bool opensBoss;
    };
    // Three triggers log the event of their kind as the manager's data has it; the main gate logs
    // a name of its own, which is why that one is written out.
    const Case cases[] = {
        {"letter", [](engine::GameObject& o) { o.AddComponent<PickUpLetterListner>(); },
         EventOf(Kind::PICKUP_LETTER), true},
        {"clothes", [](engine::GameObject& o) { o.AddComponent<PickUpClothesListner>(); },
         EventOf(Kind::WEAR_CLOTHES), true},
        {"ladder", [](engine::GameObject& o) { o.AddComponent<ClimbLadderListner>(); },
         EventOf(Kind::CLIMB_LADDER), false},
        {"main gate", [](engine::GameObject& o) { o.AddComponent<MainGateListner>(); },
         "ObjectiveEscapeMainGate", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new level, because the event record and IsLetterPickup would otherwise
        // carry over from the case before.
        Restart();
        BuildLevel();
        engine::GameObject& trigger = TriggerVolume(c.name, {0, 0, 0});
        c.add(trigger);
        trigger.SetActive(true);
        engine::Ref<engine::GameObject> triggerObject = &trigger;
        engine::GameObject& guard = Walker("Enemy");
        engine::GameObject& player = Player();
        Frames(1);

        // The guard goes first, while the trigger still exists: the player's entry destroys it,
        // and a guard coming later would prove nothing.
        MoveTo(guard, {0, 0, 0});
        EXPECT_TRUE(Events().empty());
        // The player enters and then leaves again, so an event logged on leaving would show up as
        // a second one.
        MoveTo(player, {0, 0, 0});
        MoveTo(player, {0, 0, -50});
        EXPECT_EQ(Events(), std::vector<std::string>{c.event});
        EXPECT_FALSE(triggerObject);
        EXPECT_EQ(manager->IsLetterPickup, c.opensBoss);
    }
}

TEST_F(TriggersTest, ThePlayerIsSeenInTheUniformOnceTheClothesAreTakenAndNotForTheLetter) {
    for (bool clothes : {false, true}) {
        SCOPED_TRACE(clothes ? "clothes" : "letter");
        Restart();
        BuildLevel();
        PlaceWearableOrLetter(clothes, {0, 0, 0});
        engine::GameObject& player = Player();
        auto& look = player.AddComponent<engine::SpriteRenderer>();
        // Both looks must be listed on the renderer, as the skin switches by name from skin2 to
        // disguise. The letter runs through the same steps and must leave the look alone.
        look.looks = {{"skin2", {}}, {"disguise", {}}};
        look.look = "skin2";
        player.AddComponent<PlayerSkin>().body = &look;
        Frames(1);

        MoveTo(player, {0, 0, 0});
        EXPECT_EQ(look.look, clothes ? "disguise" : "skin2");
    }
}

TEST_F(TriggersTest, TheBossTakesTheLetterOnlyAfterTheLetterOrTheClothes) {
    for (bool clothes : {false, true}) {
        SCOPED_TRACE(clothes ? "clothes" : "letter");
        Restart();
        BuildLevel();
        engine::GameObject& boss = TriggerVolume("Boss", {0, 0, 0});
        boss.AddComponent<BossListner>();
        boss.SetActive(true);
        engine::Ref<engine::GameObject> bossObject = &boss;
        // The item lies ten units from the boss, so the player can stand at either one without
        // touching the other.
        PlaceWearableOrLetter(clothes, {10, 0, 0});
        engine::GameObject& player = Player();
        Frames(1);

        MoveTo(player, {0, 0, 0});
        EXPECT_TRUE(Events().empty()) << "before the letter the boss does nothing";
        EXPECT_TRUE(bossObject) << "and stays armed";
        // The player fetches the item, visits the boss, walks away and comes back. The second
        // visit must add nothing, which leaves exactly two events: the item's and the boss's.
        MoveTo(player, {10, 0, 0});
        MoveTo(player, {0, 0, 0});
        MoveTo(player, {10, 0, 0});
        MoveTo(player, {0, 0, 0});
        EXPECT_EQ(Events(),
                  Names({clothes ? Kind::WEAR_CLOTHES : Kind::PICKUP_LETTER, Kind::GIVE_LETTER_BOSS}));
        EXPECT_FALSE(bossObject);
    }
}

// Builds an exit with all it refers to: the message box, the sewer cover and ladder, and the
// clips. The helpers read the outcome from the animations, since an enabled tween means that the
// exit has started it.
class ExitTest : public TriggersTest {
  protected:
    MissionCompleteTrigger& Exit(bool sewer) {
        engine::GameObject& object = TriggerVolume("Exit", {0, 0, 0});
        // With playOnAwake off, the recorded clips contain what the exit chose to play and nothing
        // from its activation.
        object.AddComponent<engine::AudioSource>().playOnAwake = false;
        auto& exit = object.AddComponent<MissionCompleteTrigger>();
        exit.isSewer = sewer;
        exit.keyName = "SewerKey";
        exit.nokeyMsg = "The sewer is locked";
        exit.noCompleteObjectiveMsg = "Finish your objectives first:";
        exit.winClip = engine::AudioClip::Named("win", 1.0);
        exit.sewerOpenClip = engine::AudioClip::Named("sewer-open", 1.0);
        engine::GameObject& box = Place("MessageBox", {0, 0, 0});
        exit.showMsgText = &box.AddComponent<engine::Text>();
        auto& show = box.AddComponent<engine::TweenScale>();
        // The animation starts switched off; otherwise MessageShown() would be true before the
        // exit had said anything.
        show.SetEnabled(false);
        exit.showMsgBox = &show;
        box.SetActive(true);
        cover = &Place("SewerCover", {0, 0, 0});
        cover->AddComponent<engine::TweenPosition>().SetEnabled(false);
        cover->SetActive(true);
        // The ladder is left inactive, unlike the cover, so that its becoming active shows the
        // sewer opening.
        ladder = &Place("SewerLadder", {0, 0, 0});
        exit.SewerCover = cover;
        exit.SewerLadder = ladder;
        object.SetActive(true);
        return exit;
    }
    bool StageClearShown() const { return stageClear->GetComponent<engine::Tweener>()->enabled(); }
    bool MessageShown() const { return message() && message()->enabled(); }
    // The box is looked up by name on every call, so the name must match the one given in Exit().
    // Without a box the result is null and MessageShown() is false.
    engine::Tweener* message() const {
        engine::GameObject* box = engine::Scenes().Find("MessageBox");
        return box ? box->GetComponent<engine::Tweener>() : nullptr;
    }
    std::string MessageText() const {
        return engine::Scenes().Find("MessageBox")->GetComponent<engine::Text>()->text;
    }
    // Both stay null until Exit() has run.
    engine::GameObject* cover = nullptr;
    engine::GameObject* ladder = nullptr;
};

TEST_F(ExitTest, TheExitOpensOnlyWithExactlyOneObjectiveOpen) {
    // Three objectives run, and the exit opens when a single one is still open. ESCAPE_TUNEL is
    // never reported and serves as that last one.
    RunMissions({Kind::PICKUP_KEY, Kind::CLIMB_LADDER, Kind::ESCAPE_TUNEL});
    Exit(false);
    engine::GameObject& guard = Walker("Enemy");
    engine::GameObject& player = Player();
    Frames(1);

    Report(Kind::PICKUP_KEY);
    MoveTo(player, {0, 0, 0});
    // The message leaves out the one objective that may stay open: of three, one is done and two
    // are open, so it says 1 objective left.
    EXPECT_EQ(MessageText(), "Finish your objectives first: 1 objective left.") << "shut, and says why";
    EXPECT_TRUE(MessageShown());
    // The stage-clear sequence comes about three seconds after the exit opens, so four seconds
    // without it show that the exit stayed shut.
    Seconds(4);
    EXPECT_FALSE(StageClearShown()) << "two open: shut";
    const auto before = Clips();
    EXPECT_EQ(std::count(before.begin(), before.end(), "win"), 0);

    Report(Kind::CLIMB_LADDER);
    // The player has to leave before entering again can count as a new entry. The guard then walks
    // in while the exit is ready to open, so a missing player check would show here.
    MoveTo(player, {0, 0, -50});
    MoveTo(guard, {0, 0, 0});
    Seconds(4);
    EXPECT_FALSE(StageClearShown()) << "only the player opens it";

    MoveTo(player, {0, 0, 0});
    const auto clips = Clips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "win"), 1);
    // The win sound plays at once, while the sequence waits: nothing at 2.9 seconds, running at
    // 3.1.
    Seconds(2.9);
    EXPECT_FALSE(StageClearShown());
    Seconds(0.2);
    EXPECT_TRUE(StageClearShown()) << "the stage-clear sequence runs";
}

TEST_F(ExitTest, ASewerNeedsItsKeyAndAllButOneObjectiveThenOpensWithoutEndingTheStage) {
    RunMissions({Kind::PICKUP_KEY, Kind::CLIMB_LADDER, Kind::ESCAPE_TUNEL});
    Exit(true);
    engine::GameObject& player = Player();
    Frames(1);

    // Neither the key nor the objectives are there yet, and the message is about the key, so the
    // key is checked first.
    MoveTo(player, {0, 0, 0});
    EXPECT_EQ(MessageText(), "The sewer is locked");
    EXPECT_TRUE(MessageShown());

    doors->AddKey("SewerKey");
    // The animation is still enabled from the first message. Switching it off by hand makes the
    // next check prove that the exit started it again.
    message()->SetEnabled(false);
    MoveTo(player, {0, 0, -50});
    MoveTo(player, {0, 0, 0});
    // All three objectives are open and one of them may stay so, which leaves 2 in the message.
    EXPECT_EQ(MessageText(), "Finish your objectives first: 2 objectives left.");
    EXPECT_TRUE(MessageShown());
    EXPECT_FALSE(ladder->activeSelf());

    Report(Kind::PICKUP_KEY);
    Report(Kind::CLIMB_LADDER);
    MoveTo(player, {0, 0, -50});
    MoveTo(player, {0, 0, 0});
    EXPECT_TRUE(cover->GetComponent<engine::Tweener>()->enabled()) << "the cover slides away";
    EXPECT_TRUE(ladder->activeSelf());
    const auto clips = Clips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "sewer-open"), 1);
    // Five seconds is longer than the three-second delay of an ordinary exit, so a sequence set
    // off by the sewer would have shown by now.
    Seconds(5);
    EXPECT_FALSE(StageClearShown()) << "the way down is open; the stage goes on";
    EXPECT_FALSE(data->isMissionComplete);
}

class EnemiesTest : public TriggersTest {
  protected:
    // An AI enemy's health with the game's death steps, at (0, 0, 5).
    engine::GameObject& Enemy(bool shotgun, bool boss, bool pilot) {
        // The object is returned inactive, so a test can still add components or set fields before
        // it activates the enemy.
        engine::GameObject& object = Place("Enemy", {0, 0, 5});
        object.AddComponent<pkg::enemy_ai::EnemyHealth>().maxHealth = 50;
        auto& steps = object.AddComponent<EnemyDeathEvents>();
        steps.isShotGunEnemy = shotgun;
        steps.isPrisonerBoss = boss;
        steps.isPilot = pilot;
        return object;
    }
    // A hit as a gun deals it; the dead take none.
    void Hit(engine::GameObject& target, float amount) {
        // The damage goes to whichever component the lookup picks as receiver, which need not be
        // the health component; with no receiver the hit is dropped.
        if (auto* receiver = pkg::character::DamageReceiverOf(target)) receiver->ApplyDamage(amount, {});
    }
};

TEST_F(EnemiesTest, AnEnemysDeathReportsItsKillsOnceInOrder) {
    struct Case {
        bool shotgun, boss, pilot;
        std::vector<Kind> expected;
    };
    // The shotgun flag picks the first event, KILL_3_SHOTGUN or KILL_3_MACHINEGUN. The three watch
    // guard kinds follow for either enemy, and the boss or pilot kind comes last when its flag is
    // set.
    const Case cases[] = {
        {true,
         true,
         false,
         {Kind::KILL_3_SHOTGUN, Kind::KILL_WATCH_GUARD, Kind::KILL_3_WATCH_GUARD, Kind::KILL_5_WATCH_GUARD,
          Kind::KILL_PRISONER_BOSS}},
        {false,
         false,
         true,
         {Kind::KILL_3_MACHINEGUN, Kind::KILL_WATCH_GUARD, Kind::KILL_3_WATCH_GUARD, Kind::KILL_5_WATCH_GUARD,
          Kind::KILL_PILOT}},
    };
    for (const Case& c : cases) {
        // The level is kept between the cases, so the record is cleared to keep the first enemy's
        // events out of the second comparison.
        ClearRecords();
        engine::GameObject& enemy = Enemy(c.shotgun, c.boss, c.pilot);
        enemy.SetActive(true);
        // The health is 50: the first hit leaves 20 and logs nothing, the second kills, and the
        // third must not report the death again.
        Hit(enemy, 30);
        EXPECT_TRUE(Events().empty());
        Hit(enemy, 30);
        Hit(enemy, 30);
        std::vector<std::string> expected;
        for (Kind k : c.expected) expected.push_back(EventOf(k));
        EXPECT_EQ(Events(), expected);
        EXPECT_TRUE(enemy.GetComponent<EnemyDeathEvents>()->iscallMissionEvents);
    }
}

// Where each kind advances: what logs its event, and only that.
TEST_F(EnemiesTest, AKindsSitesAreTheObjectsThatLogItsEvent) {
    // Enemy() names every object alike, so the two are renamed to tell them apart in the results.
    Enemy(true, true, false).SetName("ShotgunBoss");
    Enemy(false, false, true).SetName("GunnerPilot");
    auto key = [&](const std::string& name, const std::string& event) {
        Place(name, {}).AddComponent<PickUpKeyListner>().eventType = event;
    };
    key("CellKey", "PickUpCellKey");
    key("HallKey", "PickUpHallwayKey");
    Place("CellDoor", {}).AddComponent<DoorOpenInteractable>().DoorEvent = "OpenCellGate";
    Place("Letter", {}).AddComponent<PickUpLetterListner>();
    Place("Drain", {}).AddComponent<MissionCompleteTrigger>();
    // The lookup result is dereferenced unchecked, so a kind used here must have a row in the
    // table.
    const auto row = [](Kind kind) { return *FindObjectiveKind(kind); };
    // A kind added in a fixture: its row alone says where it advances.
    const ObjectiveKindInfo kill2Pilots{static_cast<Kind>(kObjectiveKindCount), "KILL_2_PILOTS",
                                        "objectiveKill2Pilots", ObjectiveSite::EnemyDeath, Victim::Pilot};
    struct Case {
        ObjectiveKindInfo kind;
        std::string event;
        std::vector<std::string> sites;
    };
    // Enemy kinds are matched by the flags on the enemy: both count as watch guards, but just one
    // as a pilot. Keys and gates are matched by event name, so PickUpHallwayKey finds HallKey and
    // not CellKey. OPEN_HALLWAY_GATE and WEAR_CLOTHES find nothing, as no object placed here logs
    // their events.
    const Case cases[] = {
        {row(Kind::KILL_5_WATCH_GUARD), "", {"ShotgunBoss", "GunnerPilot"}},
        {row(Kind::KILL_3_SHOTGUN), "", {"ShotgunBoss"}},
        {row(Kind::KILL_3_MACHINEGUN), "", {"GunnerPilot"}},
        {row(Kind::KILL_PRISONER_BOSS), "", {"ShotgunBoss"}},
        {row(Kind::KILL_PILOT), "", {"GunnerPilot"}},
        {kill2Pilots, "", {"GunnerPilot"}},
        {row(Kind::PICKUP_HALLWAY_KEY), "PickUpHallwayKey", {"HallKey"}},
        {row(Kind::OPEN_GATE), "OpenCellGate", {"CellDoor"}},
        {row(Kind::OPEN_HALLWAY_GATE), "OpenHallwayGate", {}},
        {row(Kind::PICKUP_LETTER), "", {"Letter"}},
        {row(Kind::WEAR_CLOTHES), "", {}},
        {row(Kind::ESCAPE_TUNEL), "", {"Drain"}},
    };
    // The names are compared as a list, so the order of the sites counts too: ShotgunBoss was
    // created before GunnerPilot and comes first.
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (engine::Component* site : ObjectiveSites(c.kind, c.event, LiveRoots(), true))
            names.push_back(site->gameObject().name());
        EXPECT_EQ(names, c.sites) << c.kind.name;
    }
}

TEST_F(EnemiesTest, AnEnemyDropsItsItemOnceAboveItselfPushedForward) {
    engine::GameObject& enemy = Enemy(false, false, false);
    auto& steps = *enemy.GetComponent<EnemyDeathEvents>();
    steps.spawnItemOnDeath = rt().Content().LoadPrefab("prefabs/Crate.json");
    enemy.SetActive(true);
    Hit(enemy, 100);
    EXPECT_TRUE(steps.isSpawnKey);
    // A few frames let the dropped crate move, so the push shows in its position.
    Frames(3);
    const auto bodies = engine::Scenes().FindObjectsOfType<engine::Rigidbody>();
    std::vector<engine::Rigidbody*> crates;
    // Crates are recognised by the start of their name, so a suffix on the spawned object does no
    // harm.
    for (auto* b : bodies)
        if (b->gameObject().name().starts_with("Crate")) crates.push_back(b);
    ASSERT_EQ(crates.size(), 1u);
    // The enemy stands at height 0 and depth 5. The crate appears 2 above it and gains depth, with
    // neither its height nor its sideways position changed by the push.
    EXPECT_FLOAT_EQ(crates[0]->transform().position().y, 2);
    EXPECT_GT(crates[0]->transform().position().z, 5) << "pushed forward";
    EXPECT_NEAR(crates[0]->transform().position().x, 0, 1e-4);
}

TEST_F(EnemiesTest, AWatchGuardKilledByOneHitCountsTwiceForTheKillWatchGuardObjective) {
    // Three required events leave the objective open after a count of 2, so the double count can
    // be read from a mission that is still running.
    Data(Kind::KILL_WATCH_GUARD)->minEvents = 3;
    RunMissions({Kind::KILL_WATCH_GUARD, Kind::ESCAPE_TUNEL});
    engine::GameObject& enemy = Enemy(false, false, false);
    enemy.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& guard = enemy.AddComponent<EnemyWatchGuard>();
    guard.m_DamageSound = {engine::AudioClip::Named("ouch-1", 0.3), engine::AudioClip::Named("ouch-2", 0.3)};
    enemy.SetActive(true);
    // The checks below depend on the hit going through the watch guard, so the test stops here if
    // another component would receive it.
    ASSERT_EQ(pkg::character::DamageReceiverOf(enemy), &guard) << "hits reach the watch guard first";

    Hit(enemy, 100);
    // The first four events are the usual death steps of an enemy without a shotgun. The last two
    // come from the watch guard itself, which is how KILL_WATCH_GUARD is logged twice for one
    // death.
    EXPECT_EQ(Events(), Names({Kind::KILL_3_MACHINEGUN, Kind::KILL_WATCH_GUARD, Kind::KILL_3_WATCH_GUARD,
                               Kind::KILL_5_WATCH_GUARD, Kind::KILL_WATCH_GUARD, Kind::KILL_3_MACHINEGUN}));
    EXPECT_EQ(MissionOf(Kind::KILL_WATCH_GUARD)->count, 2);
    EXPECT_TRUE(guard.isDead);
    const auto clips = Clips();
    // Which of the two sounds plays is not fixed, so they are counted by their common prefix and
    // must add up to one.
    EXPECT_EQ(std::count_if(clips.begin(), clips.end(),
                            [](const std::string& c) { return c.starts_with("ouch-"); }),
              1)
        << "one of the pain sounds";

    // Damage is called on the guard directly, since Hit() looks for a receiver first and would not
    // get through to a dead one.
    guard.Damage(100, {});
    EXPECT_EQ(Events().size(), 6u) << "a dead guard reports nothing more";
}

TEST_F(TriggersTest, AWayBlockerIsPresentOnlyInItsLevels) {
    for (int level = 0; level < 7; ++level) {
        SCOPED_TRACE(level);
        // The level is selected before the blocker is activated, and the frame after that lets it
        // decide. Of the levels 0 to 6, it stays active in 2 and 4.
        data->selectedMission = level;
        engine::GameObject& object = Place("Blocker", {0, 0, 0});
        object.AddComponent<MissionWayBlocker>().missionBlocker = {2, 4};
        object.SetActive(true);
        Frames(1);
        EXPECT_EQ(object.activeSelf(), level == 2 || level == 4);
    }
}

TEST_F(TriggersTest, AWeaponTakenByWalkingInCountsTwoEventsAndOneTakenOtherwiseOne) {
    engine::GameObject& player = Player();
    // Makes one weapon lying at the given place, activated after its item list is set. The caller
    // can still change the returned component, as the second pickup does.
    auto pickup = [this](engine::Vector3 at) -> WeaponPickUpQuest& {
        engine::GameObject& object = TriggerVolume("Shotgun", at);
        auto& weapon = object.AddComponent<WeaponPickUpQuest>();
        weapon.items = {{"Shotgun", 1, true}};
        object.SetActive(true);
        return weapon;
    };
    pickup({0, 0, 0});
    Frames(1);
    MoveTo(player, {0, 0, 0});
    // Walking in logs the event twice for a single weapon, so an objective on this event advances
    // by two. Taking it through PickUp() logs it once.
    EXPECT_EQ(Events(), Names({Kind::PICKUP_WEAPON, Kind::PICKUP_WEAPON}));
    auto* inventory = player.GetComponent<pkg::character::PlayerCharacter>()->inventory();
    EXPECT_TRUE(inventory->HasWeapon(3));

    ClearRecords();
    // The second weapon lies 20 units from the player and has entry switched off, so the direct
    // calls are its one way of being taken. The repeated call must log nothing.
    WeaponPickUpQuest& shelf = pickup({20, 0, 0});
    shelf.pickUpOnEnter = false;
    shelf.PickUp(*inventory);
    shelf.PickUp(*inventory);
    EXPECT_EQ(Events(), Names({Kind::PICKUP_WEAPON}));
}

TEST_F(TriggersTest, TheScoreDisplayShowsTheSumOfTheSucceededMissions) {
    engine::GameObject& object = Place("Score", {0, 0, 0});
    auto& text = object.AddComponent<engine::Text>();
    object.AddComponent<ScoreListener>();
    object.SetActive(true);
    // The score is changed before RunMissions, because the missions copy their values from the
    // data when they are made. The display should then go from 100 to 100 + 250 = 350.
    Data(Kind::CLIMB_LADDER)->score = 250;
    RunMissions({Kind::PICKUP_KEY, Kind::CLIMB_LADDER, Kind::ESCAPE_TUNEL});
    EXPECT_EQ(text.text, "Score: 0");
    Report(Kind::PICKUP_KEY);
    // The text is read one frame after the report, which gives the display a chance to update.
    Frames(1);
    EXPECT_EQ(text.text, "Score: 100");
    Report(Kind::CLIMB_LADDER);
    Frames(1);
    EXPECT_EQ(text.text, "Score: 350");
    EXPECT_EQ(score.total, 0) << "the display took the manager's score";
}

TEST_F(TriggersTest, ADoorThatOpensForThePlayerPlaysItsAnimationAndSoundOnce) {
    data->GameSoundValue = 0.4f;
    engine::GameObject& object = TriggerVolume("PBDoor", {0, 0, 0});
    auto& source = object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& tween = object.AddComponent<engine::TweenPosition>();
    // The animation is switched off before activation, so the door does not start to move by
    // itself.
    tween.SetEnabled(false);
    auto& door = object.AddComponent<PBDoorTrigger>();
    door.tween = &tween;
    door.doorOpenClip = engine::AudioClip::Named("gate", 2.0);
    object.SetActive(true);
    engine::GameObject& player = Player();
    Frames(1);
    // The door takes its volume from the stored sound value by the first frame, before anyone has
    // entered.
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    // The player enters, leaves and enters again; the second entry must not play the clip a second
    // time.
    MoveTo(player, {0, 0, 0});
    MoveTo(player, {0, 0, -50});
    MoveTo(player, {0, 0, 0});
    const auto clips = Clips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "gate"), 1);
    EXPECT_TRUE(Events().empty()) << "it logs no event";
}

TEST_F(TriggersTest, ClicksLogTheirEventsForTheMissionSystemDemo) {
    Place("Clicks", {0, 0, 0}).AddComponent<ClickListener>().gameObject().SetActive(true);
    engine::InputFrame press;
    // The first flag is the left button and the second the right one.
    press.pointerHeld = {true, false};
    rt().RunFrame(kDt, press);
    rt().RunFrame(kDt, press);  // held, not pressed again
    // Left is let go in the same frame in which right goes down. Just the new press is logged, so
    // the release adds no event of its own.
    press.pointerHeld = {false, true};
    rt().RunFrame(kDt, press);
    EXPECT_EQ(Events(), (std::vector<std::string>{"leftClick", "rightClick"}));
}

}  // namespace
