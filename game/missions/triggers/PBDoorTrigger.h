#pragma once
// A door that opens by itself the first time the player arrives: its opening animation plays and its
// sound with it. It logs no event.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class AudioClip;
class AudioSource;
class Tweener;
}  // namespace engine

class PBDoorTrigger : public engine::Component {
  public:
    // The door; read by no behaviour.
    engine::Ref<engine::GameObject> Door;
    // The door's opening animation, played by enabling it.
    engine::Ref<engine::Tweener> tween;
    std::shared_ptr<engine::AudioClip> doorOpenClip;

    // Takes the audio source of its own object, with the clip and the stored sound volume.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<PBDoorTrigger>& t);

  private:
    bool isDoorOpen = false;
    engine::Ref<engine::AudioSource> source;
};
