#pragma once
// A door that slides along x while anything stands in its trigger volume (no tag check) and back when
// it leaves. HorizontalMaxDistance is the open position as a world x, not a distance from the start.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SlidingDoorHorizontal : public engine::Component {
  public:
    // The moving panel.
    engine::Ref<engine::GameObject> door;
    // Units per second.
    float moveSpeed = 5;
    // The open x, in world coordinates.
    float HorizontalMaxDistance = 10;
    std::shared_ptr<engine::AudioClip> openCloseSound;
    bool openDoor = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<SlidingDoorHorizontal>& t);

  private:
    void PlaySound();

    engine::Vector3 initPosition;
    // Read by no behaviour.
    engine::Vector3 slidePosition;
    engine::Ref<engine::AudioSource> audio;
};
