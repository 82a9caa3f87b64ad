#pragma once
// The eighteen objective kinds. Each is a Mission whose parameterless constructor copies its values
// from the mission manager's objective data of its kind; none changes any operation.
#include <memory>
#include <string_view>

#include "engine/core/Reflect.h"
#include "game/missions/Mission.h"
#include "game/missions/ObjectiveTypes.h"

// Copies the values of the live mission manager's objective data of `kind` into `mission`.
void FillMissionFromObjectiveData(Quellmar::MissionSystem::Mission& mission, ObjectiveTypes kind);

// The shared shape of a kind class: fill from the manager's data; fresh copies are of the same class.
template <class Self, ObjectiveTypes Kind>
class ObjectiveKind : public Quellmar::MissionSystem::Mission {
  public:
    static constexpr ObjectiveTypes kKind = Kind;
    ObjectiveKind() { FillMissionFromObjectiveData(*this, Kind); }
    std::shared_ptr<Quellmar::MissionSystem::Mission> CreateFresh() const override {
        return std::make_shared<Self>();
    }
    std::string_view KindName() const override { return engine::EnumName(Kind); }
};

class KillWatchGuard final : public ObjectiveKind<KillWatchGuard, ObjectiveTypes::KILL_WATCH_GUARD> {};
class ObjectivePickupKey final : public ObjectiveKind<ObjectivePickupKey, ObjectiveTypes::PICKUP_KEY> {};
class ObjectivePickupWeapon final
    : public ObjectiveKind<ObjectivePickupWeapon, ObjectiveTypes::PICKUP_WEAPON> {};
class ObjectiveOpenGate final : public ObjectiveKind<ObjectiveOpenGate, ObjectiveTypes::OPEN_GATE> {};
class ObjectiveClimbLadder final : public ObjectiveKind<ObjectiveClimbLadder, ObjectiveTypes::CLIMB_LADDER> {
};
class ObjectiveEscapeTunel final : public ObjectiveKind<ObjectiveEscapeTunel, ObjectiveTypes::ESCAPE_TUNEL> {
};
class ObjectiveHallWayPickupKey final
    : public ObjectiveKind<ObjectiveHallWayPickupKey, ObjectiveTypes::PICKUP_HALLWAY_KEY> {};
class ObjectiveHallWayOpenGate final
    : public ObjectiveKind<ObjectiveHallWayOpenGate, ObjectiveTypes::OPEN_HALLWAY_GATE> {};
class Kill3WatchGuard final : public ObjectiveKind<Kill3WatchGuard, ObjectiveTypes::KILL_3_WATCH_GUARD> {};
class Kill5WatchGuard final : public ObjectiveKind<Kill5WatchGuard, ObjectiveTypes::KILL_5_WATCH_GUARD> {};
class ObjectivePickupLetter final
    : public ObjectiveKind<ObjectivePickupLetter, ObjectiveTypes::PICKUP_LETTER> {};
class ObjectiveGiveLetterBoss final
    : public ObjectiveKind<ObjectiveGiveLetterBoss, ObjectiveTypes::GIVE_LETTER_BOSS> {};
class ObjectiveEscapeMainGate final
    : public ObjectiveKind<ObjectiveEscapeMainGate, ObjectiveTypes::ESCAPE_MAIN_DOOR> {};
class KillPrisonerBoss final : public ObjectiveKind<KillPrisonerBoss, ObjectiveTypes::KILL_PRISONER_BOSS> {};
class KillPilot final : public ObjectiveKind<KillPilot, ObjectiveTypes::KILL_PILOT> {};
class Kill3ShotGun final : public ObjectiveKind<Kill3ShotGun, ObjectiveTypes::KILL_3_SHOTGUN> {};
class Kill3MachineGun final : public ObjectiveKind<Kill3MachineGun, ObjectiveTypes::KILL_3_MACHINEGUN> {};
class WearClothes final : public ObjectiveKind<WearClothes, ObjectiveTypes::WEAR_CLOTHES> {};

// A new model mission of the kind's class; nullptr for a value outside the eighteen kinds.
std::shared_ptr<Quellmar::MissionSystem::Mission> MakeObjectiveKind(ObjectiveTypes kind);
