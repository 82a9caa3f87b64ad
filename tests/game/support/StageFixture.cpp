/*
 * Adds a door registry, an error log and physical bodies to the mission level. Objects are created
 * inactive, given their components and settings, and only then activated, so that nothing starts
 * half configured. TriggerVolume leaves the activation to the caller, while Walker and Player
 * activate their object themselves.
 */
#include "game/support/StageFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/character/PlayerCharacter.h"

namespace gametest {

StageFixture::StageFixture() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    doors = &rt().Scenes().GetActiveScene()->CreateObject("Doors").AddComponent<DoorKeyController>();
    doors->doorEvent = "OpenDoors";
    doors->doorkeyEvent = "DoorKeysRegistered";
    // Only messages at Error level are kept, as copies, since the view may not outlive the call.
    // Anything logged before this point, such as while the level was built, is not in the list.
    engine::Log::SetListener([this](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) errors.emplace_back(message);
    });
}

// The listener captures this fixture and has to go first: `errors` is destroyed before the base
// destructor shuts the runtime down, and a late error would write into a dead vector.
StageFixture::~StageFixture() {
    engine::Log::SetListener({});
}

engine::GameObject& StageFixture::Place(const std::string& name, engine::Vector3 position) {
    engine::GameObject& object = rt().Scenes().GetActiveScene()->CreateObject(name);
    object.SetActive(false);
    object.transform().localPosition = position;
    return object;
}

engine::GameObject& StageFixture::TriggerVolume(const std::string& name, engine::Vector3 position) {
    engine::GameObject& object = Place(name, position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 2, 2};
    // With a height of 2, a centre at y 1 makes the box span y 0 to 2 when the object stands at y
    // 0.
    box.center = {0, 1, 0};
    return object;
}

engine::GameObject& StageFixture::Walker(const std::string& tag, engine::Vector3 position) {
    engine::GameObject& object = Place(tag == "Player" ? "Player" : "Walker", position);
    object.SetTag(tag);
    object.AddComponent<engine::Rigidbody>().mass = 70;
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    object.SetActive(true);
    return object;
}

engine::GameObject& StageFixture::Player(engine::Vector3 position) {
    engine::GameObject& object = Walker("Player", position);
    // Walker returns an active object, so it is switched off again to let the character component
    // be added and configured before it becomes active.
    object.SetActive(false);
    object.AddComponent<pkg::character::PlayerCharacter>().readEngineInput = false;
    object.SetActive(true);
    return object;
}

void StageFixture::MoveTo(engine::GameObject& walker, engine::Vector3 position) {
    walker.transform().SetPosition(position);
    Frames(2);
}

}  // namespace gametest
