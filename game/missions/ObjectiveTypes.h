#pragma once
// The objective kinds of the game, and the one table saying everything the code knows about each:
// its name in content, the mission manager's field holding its objective data, what in the level
// advances it and, for kills, whose death counts. Adding a kind is one enumerator, one row, and its
// content (an objective asset and the manager's field in the level scene).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Reflect.h"

// The values are written out, so moving or inserting a line leaves the other kinds' numbers
// unchanged.
enum class ObjectiveTypes : std::int32_t {
    KILL_WATCH_GUARD = 0,
    PICKUP_KEY = 1,
    PICKUP_WEAPON = 2,
    OPEN_GATE = 3,
    CLIMB_LADDER = 4,
    ESCAPE_TUNEL = 5,
    PICKUP_HALLWAY_KEY = 6,
    OPEN_HALLWAY_GATE = 7,
    KILL_3_WATCH_GUARD = 8,
    KILL_5_WATCH_GUARD = 9,
    PICKUP_LETTER = 10,
    GIVE_LETTER_BOSS = 11,
    ESCAPE_MAIN_DOOR = 12,
    KILL_PRISONER_BOSS = 13,
    KILL_PILOT = 14,
    KILL_3_SHOTGUN = 15,
    KILL_3_MACHINEGUN = 16,
    WEAR_CLOTHES = 17,
};

// What in the level logs the event an objective counts, so the place the player goes to advance it.
enum class ObjectiveSite {
    EnemyDeath,    // an AI enemy dying (which ones: the kind's Victim)
    KeyPickup,     // a key pickup logging the objective's event
    KeyDoor,       // a key door logging the objective's event when it opens
    WeaponPickup,  // the weapon quest pickup
    Letter,        // the letter pickup
    Clothes,       // the guard-uniform pickup
    Boss,          // the boss trigger, live once the letter or the clothes are picked up
    Ladder,        // the watch-tower ladder
    MainGate,      // the main-gate trigger
    Exit,          // nothing logs it: only reaching the exit ends it
};

// Whose death a kill objective counts.
enum class Victim { None, AnyEnemy, Shotgunner, MachineGunner, PrisonerBoss, Pilot };

// The order in which an enemy's death reports its kills: the gun kind's, those of any enemy, then the
// boss's and the pilot's.
inline constexpr Victim kDeathReportOrder[] = {Victim::Shotgunner, Victim::MachineGunner, Victim::AnyEnemy,
                                               Victim::PrisonerBoss, Victim::Pilot};

// What a dead enemy was, as its death steps know it.
struct EnemyTraits {
    bool shotgun = false;
    bool prisonerBoss = false;
    bool pilot = false;
};

constexpr bool Counts(Victim victim, const EnemyTraits& enemy) {
    switch (victim) {
        case Victim::AnyEnemy:
            return true;
        case Victim::Shotgunner:
            return enemy.shotgun;
        case Victim::MachineGunner:
            return !enemy.shotgun;
        case Victim::PrisonerBoss:
            return enemy.prisonerBoss;
        case Victim::Pilot:
            return enemy.pilot;
        case Victim::None:
            break;
    }
    return false;
}

struct ObjectiveKindInfo {
    ObjectiveTypes kind;
    // The enumerator's name in content and traces.
    std::string_view name;
    // The mission manager's content field holding the kind's objective data.
    std::string_view dataField;
    ObjectiveSite site;
    Victim victim = Victim::None;
};

// In enumerator order, so a kind's row is at its value.
inline constexpr std::array kObjectiveKinds{
    ObjectiveKindInfo{ObjectiveTypes::KILL_WATCH_GUARD, "KILL_WATCH_GUARD", "objectiveKillWatchGuard",
                      ObjectiveSite::EnemyDeath, Victim::AnyEnemy},
    ObjectiveKindInfo{ObjectiveTypes::PICKUP_KEY, "PICKUP_KEY", "objectivePickupKey",
                      ObjectiveSite::KeyPickup},
    ObjectiveKindInfo{ObjectiveTypes::PICKUP_WEAPON, "PICKUP_WEAPON", "objectivePickUpWeapon",
                      ObjectiveSite::WeaponPickup},
    ObjectiveKindInfo{ObjectiveTypes::OPEN_GATE, "OPEN_GATE", "objectiveOpenGate", ObjectiveSite::KeyDoor},
    ObjectiveKindInfo{ObjectiveTypes::CLIMB_LADDER, "CLIMB_LADDER", "objectiveClimbLadder",
                      ObjectiveSite::Ladder},
    ObjectiveKindInfo{ObjectiveTypes::ESCAPE_TUNEL, "ESCAPE_TUNEL", "objectiveEscapeTunel",
                      ObjectiveSite::Exit},
    ObjectiveKindInfo{ObjectiveTypes::PICKUP_HALLWAY_KEY, "PICKUP_HALLWAY_KEY", "objectiveHWDPickupKey",
                      ObjectiveSite::KeyPickup},
    ObjectiveKindInfo{ObjectiveTypes::OPEN_HALLWAY_GATE, "OPEN_HALLWAY_GATE", "objectiveHallWayOpenGate",
                      ObjectiveSite::KeyDoor},
    ObjectiveKindInfo{ObjectiveTypes::KILL_3_WATCH_GUARD, "KILL_3_WATCH_GUARD", "objectiveKill3WatchGuard",
                      ObjectiveSite::EnemyDeath, Victim::AnyEnemy},
    ObjectiveKindInfo{ObjectiveTypes::KILL_5_WATCH_GUARD, "KILL_5_WATCH_GUARD", "objectiveKill5WatchGuard",
                      ObjectiveSite::EnemyDeath, Victim::AnyEnemy},
    ObjectiveKindInfo{ObjectiveTypes::PICKUP_LETTER, "PICKUP_LETTER", "objectivePickupLetter",
                      ObjectiveSite::Letter},
    ObjectiveKindInfo{ObjectiveTypes::GIVE_LETTER_BOSS, "GIVE_LETTER_BOSS", "objectiveGiveLetterBoss",
                      ObjectiveSite::Boss},
    ObjectiveKindInfo{ObjectiveTypes::ESCAPE_MAIN_DOOR, "ESCAPE_MAIN_DOOR", "objectiveEscapeMianGate",
                      ObjectiveSite::MainGate},
    ObjectiveKindInfo{ObjectiveTypes::KILL_PRISONER_BOSS, "KILL_PRISONER_BOSS", "objectiveKillPrisonerBoss",
                      ObjectiveSite::EnemyDeath, Victim::PrisonerBoss},
    ObjectiveKindInfo{ObjectiveTypes::KILL_PILOT, "KILL_PILOT", "objectiveKillPilot",
                      ObjectiveSite::EnemyDeath, Victim::Pilot},
    ObjectiveKindInfo{ObjectiveTypes::KILL_3_SHOTGUN, "KILL_3_SHOTGUN", "objectiveKill3ShotGun",
                      ObjectiveSite::EnemyDeath, Victim::Shotgunner},
    ObjectiveKindInfo{ObjectiveTypes::KILL_3_MACHINEGUN, "KILL_3_MACHINEGUN", "objectiveKill3MachineGun",
                      ObjectiveSite::EnemyDeath, Victim::MachineGunner},
    ObjectiveKindInfo{ObjectiveTypes::WEAR_CLOTHES, "WEAR_CLOTHES", "objectiveWearClothes",
                      ObjectiveSite::Clothes},
};

inline constexpr std::size_t kObjectiveKindCount = kObjectiveKinds.size();

constexpr bool ObjectiveKindsInOrder() {
    for (std::size_t i = 0; i < kObjectiveKindCount; ++i)
        if (static_cast<std::size_t>(kObjectiveKinds[i].kind) != i) return false;
    return true;
}
static_assert(ObjectiveKindsInOrder(), "kObjectiveKinds lists the kinds in enumerator order");

// The row of a kind; nullptr for a value outside the table.
constexpr const ObjectiveKindInfo* FindObjectiveKind(ObjectiveTypes kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kObjectiveKindCount ? &kObjectiveKinds[index] : nullptr;
}

// The row of the kind named `name` ("PICKUP_KEY"); nullptr when there is none.
constexpr const ObjectiveKindInfo* FindObjectiveKind(std::string_view name) {
    for (const ObjectiveKindInfo& info : kObjectiveKinds)
        if (info.name == name) return &info;
    return nullptr;
}

template <>
struct engine::EnumTraits<ObjectiveTypes> {
    static constexpr auto entries = [] {
        std::array<std::pair<std::string_view, ObjectiveTypes>, kObjectiveKindCount> out{};
        for (std::size_t i = 0; i < kObjectiveKindCount; ++i)
            out[i] = {kObjectiveKinds[i].name, kObjectiveKinds[i].kind};
        return out;
    }();
};
