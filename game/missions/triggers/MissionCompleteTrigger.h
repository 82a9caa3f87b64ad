#pragma once
// The exit of a stage. It opens for the player only while exactly one objective is still open (the
// escape it stands for): a plain exit then starts the stage-clear sequence, a sewer exit slides its
// cover away and shows the ladder down. Reached too early it tells the player, through its message
// box, how many objectives are left; a sewer also needs its key, and says so.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
class Tweener;
}  // namespace engine

class MissionCompleteTrigger : public engine::Component {
  public:
    // The exit is a sewer that must be opened.
    bool isSewer = false;
    // The sewer's cover; its show animation slides it away.
    engine::Ref<engine::GameObject> SewerCover;
    // The ladder down, shown once the sewer opens.
    engine::Ref<engine::GameObject> SewerLadder;
    std::shared_ptr<engine::AudioClip> winClip;
    std::shared_ptr<engine::AudioClip> sewerOpenClip;
    // The key a sewer needs.
    std::string keyName;
    // Shown when the player reaches a sewer without its key.
    std::string nokeyMsg;
    // Shown before the count of objectives left when the player reaches the exit too early.
    std::string noCompleteObjectiveMsg;
    // The message box's show animation, and its text.
    engine::Ref<engine::Tweener> showMsgBox;
    engine::Ref<engine::Text> showMsgText;

    void Awake() override { isTrigger = false; }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<MissionCompleteTrigger>& t);

    // "Finish your objectives first: 2 objectives left."
    std::string OpenObjectivesMessage(int open) const;

  private:
    void ShowMessage(const std::string& message);
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);

    bool isTrigger = false;
    engine::Ref<engine::AudioSource> audioScr;
};
