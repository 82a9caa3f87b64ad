#pragma once
// A door that slides up along y while openDoor is set and back down otherwise. Nothing in the game sets
// openDoor: it opens only when its scene value does. The character kit may offer it as an interactable,
// but it is ready only when IsINtract is cleared, and interacting does nothing.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"
#include "packages/character/Interactable.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SlidingDoorVerticle : public pkg::character::Interactable {
  public:
    // The moving panel.
    engine::Ref<engine::GameObject> door;
    // Units per second.
    float moveSpeed = 5;
    // The open height, in world coordinates.
    float verticleMaxDistance = 10;
    std::shared_ptr<engine::AudioClip> openCloseSound;
    bool openDoor = false;
    bool IsINtract = true;

    bool IsInteractionReady() override { return !IsINtract; }
    // Writes a trace line only.
    void Interact() override;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<SlidingDoorVerticle>& t);

  private:
    engine::Vector3 initPosition;
    // Read by no behaviour.
    engine::Vector3 slidePosition;
    // The audio source of the panel's object; nothing plays through it.
    engine::Ref<engine::AudioSource> audio;
};
