#pragma once
// The success banner of a stage: a mission that succeeds fills its texts and icon, enables its show
// animation and plays the objective's sound through the banner's audio source. The banner hides again
// when its show animation has run.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class AudioClip;
class Image;
class Text;
class Tweener;
}  // namespace engine

class MissionSuccessUI : public engine::Component {
  public:
    engine::Ref<engine::Text> discriptionText;
    engine::Ref<engine::Text> textEventCount;
    engine::Ref<engine::Text> TextTitle;
    engine::Ref<engine::Image> icon;
    // The banner's show animation, played by enabling it.
    engine::Ref<engine::Tweener> tweener;

    // Plays the clip through the banner's audio source at the stored sound volume; no clip, no sound.
    void PLaySuccessSound(std::shared_ptr<engine::AudioClip> successSound);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<MissionSuccessUI>& t);
};
