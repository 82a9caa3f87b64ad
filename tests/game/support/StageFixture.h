#pragma once
// The level of LevelFixture plus what the level's triggers and doors meet: the door registry, a player
// on the ground plane, and builders for trigger volumes and objects placed in the level. The player is
// moved by teleporting it and running frames, so each move gets at least one physics step.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/math/Vector.h"
#include "game/support/LevelFixture.h"
#include "game/world/DoorKeyController.h"

namespace gametest {

class StageFixture : public LevelFixture {
  protected:
    StageFixture();
    ~StageFixture() override;

    // An inactive object at `position`: add components, then SetActive(true), as a scene load would.
    engine::GameObject& Place(const std::string& name, engine::Vector3 position);
    // An inactive object carrying a 2 × 2 × 2 trigger box standing on the ground at `position`.
    engine::GameObject& TriggerVolume(const std::string& name, engine::Vector3 position);
    // The player (tag "Player", a dynamic capsule) at `position`, far from every trigger by default.
    engine::GameObject& Player(engine::Vector3 position = {0, 0, -50});
    // Something else with a dynamic capsule (a guard walking about), tagged `tag`.
    engine::GameObject& Walker(const std::string& tag, engine::Vector3 position = {0, 0, -60});
    // Puts `walker` at `position` and runs two frames, so at least one physics step sees it there.
    void MoveTo(engine::GameObject& walker, engine::Vector3 position);
    // Error lines logged since the fixture began.
    std::vector<std::string> errors;
    // Names of the events logged, in order.
    std::vector<std::string> Events() const { return Values("event", "name"); }

    DoorKeyController* doors = nullptr;
};

}  // namespace gametest
