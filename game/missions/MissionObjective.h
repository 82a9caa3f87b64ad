#pragma once
// The data of one objective, shared by reference between level lists and the mission manager: its kind,
// texts, counts, time limit, score, icons, row template and sound. AddMission turns it into the model
// mission of its kind and registers that kind with the stage's mission manager.
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Reflect.h"
#include "game/missions/ObjectiveTypes.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace Quellmar::MissionSystem {
class Mission;
}

class MissionObjective : public engine::Asset {
  public:
    ObjectiveTypes objectiveTypes = ObjectiveTypes::KILL_WATCH_GUARD;
    // The model mission made by the last AddMission; it lives as long as the manager holding its kind.
    std::weak_ptr<Quellmar::MissionSystem::Mission> ActivateMission;
    // Free text; read by no behaviour.
    std::string mission;
    // Seconds allowed when timeBased.
    float missionTime = 0;
    std::string eventType;
    // Title text.
    std::string descriptionVerb;
    // Description text.
    std::string descriptionNoun;
    int minEvents = 1;
    // Points, also shown as the reward.
    int score = 100;
    bool timeBased = false;
    bool isShowSuccessUI = true;
    std::shared_ptr<engine::Sprite> Icon;
    // Icon of the objective detail screen.
    std::shared_ptr<engine::Sprite> detailIcon;
    // Template of the objective's row in the on-screen list.
    engine::PrefabRef ObjectiveUI;
    std::shared_ptr<engine::AudioClip> successSoundclip;
    // Copied into the mission; read by no behaviour.
    bool isdependable = false;
    // Copied into the mission; read by no behaviour.
    std::shared_ptr<MissionObjective> DependMissionObjective;

    // Makes the model mission of this kind and registers the kind with the mission manager.
    void AddMission();

    static void Reflect(engine::TypeBuilder<MissionObjective>& t);
};
