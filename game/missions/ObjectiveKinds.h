#pragma once
// The mission of an objective kind: its parameterless making copies its values from the mission
// manager's objective data of its kind; it changes no operation of Mission.
#include <memory>
#include <string_view>

#include "game/missions/Mission.h"
#include "game/missions/ObjectiveTypes.h"

class ObjectiveKindMission final : public Quellmar::MissionSystem::Mission {
  public:
    explicit ObjectiveKindMission(ObjectiveTypes kind);

    ObjectiveTypes Kind() const { return kind_; }
    std::shared_ptr<Quellmar::MissionSystem::Mission> CreateFresh() const override;
    std::string_view KindName() const override;

  private:
    ObjectiveTypes kind_;
};

// A new model mission of the kind; nullptr for a value outside the table of kinds.
std::shared_ptr<Quellmar::MissionSystem::Mission> MakeObjectiveKind(ObjectiveTypes kind);
