/*
 * Declares a record that describes one objective, from its kind and the event it counts to its
 * texts, score and art, with a default for every plain value.
 */
#pragma once
// A plain record in the objectives' vocabulary, used by no behaviour of the game.
#include <memory>
#include <string>

#include "engine/core/ContentLoader.h"
#include "engine/core/Reflect.h"
#include "game/missions/ObjectiveTypes.h"

namespace engine {
// Forward declarations are enough, because a shared_ptr member does not need the complete type.
class AudioClip;
class Sprite;
}  // namespace engine

namespace Quellmar::MissionSystem {
class Mission;
}

struct MissionData {
    ObjectiveTypes missionName = ObjectiveTypes::KILL_WATCH_GUARD;
    // Null until code sets it, as Reflect does not register it.
    std::shared_ptr<Quellmar::MissionSystem::Mission> ActivateMission;
    std::string mission;
    float missionTime = 0;
    std::string eventType = "rightClick";
    std::string descriptionVerb = "Right click";
    std::string descriptionNoun = "times";
    int minEvents = 1;
    int score = 100;
    bool timeBased = false;
    std::shared_ptr<engine::Sprite> Icon;
    engine::PrefabRef ObjectiveUI;
    std::shared_ptr<engine::AudioClip> successSoundclip;
    int currentObjective = 0;

    static void Reflect(engine::TypeBuilder<MissionData>& t);
};
