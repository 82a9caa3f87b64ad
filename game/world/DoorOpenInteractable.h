#pragma once
// A key door: the player opens and closes it through the character kit's interact ability. It opens
// only once the player holds its key, unless the level played declares it free for all or locked for
// good (its per-level DoorStatus). Each opening and each closing logs the door's event, which is how
// the open-gate objectives count.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Task.h"
#include "packages/character/GlobalEvents.h"
#include "packages/character/Interactable.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
class Tweener;
}  // namespace engine

class DoorOpenInteractable : public pkg::character::Interactable {
  public:
    // The door's state in one level.
    struct DoorStatus {
        // A label for the level designer; read by no behaviour.
        std::string missionName;
        bool isPermentLock = false;
        bool isNOKeyNeed = false;
        // Switch the door's spawner on in this level.
        bool isDoorSpawner = false;
        std::string DoorInfo;

        static void Reflect(engine::TypeBuilder<DoorStatus>& t);
    };

    // The door's opening animation; the first tween of the door's own object unless the scene names one.
    engine::Ref<engine::Tweener> tweener;
    // The animation that shows the door's message.
    engine::Ref<engine::Tweener> DoorInfoTween;
    // The key that opens the door.
    std::string keyName;
    // The door's name; read by no behaviour.
    std::string DoorName;
    // Logged each time the door opens or closes.
    std::string DoorEvent;
    // The player's key was found; once true it stays true.
    bool isKeyAvailable = false;
    bool isopen = false;
    // Locked for good in the level played.
    bool isPermentLock = false;
    // Opens without a key in the level played.
    bool isNOKeyNeed = false;
    // Never set; read only.
    bool m_HasInteracted = false;
    // Shown when the door cannot be opened.
    std::string DoorInfo;
    engine::Ref<engine::Text> doorinfoText;
    // The door's state per level, indexed by level number.
    std::vector<DoorStatus> doorStatus;
    // The door's spawner, switched on or off per level; may be absent.
    engine::Ref<engine::GameObject> doorSpawner;
    std::shared_ptr<engine::AudioClip> doorSound;
    // The audio source of the door's own object.
    engine::Ref<engine::AudioSource> audioSource;

    // Always ready; the lasting effect is that it latches isKeyAvailable once the player holds the key
    // (and drops the registry's door entry of that name).
    bool IsInteractionReady() override;
    // Whether the player can open it now: not locked for good, and free or its key found or held.
    bool CanOpen() const;
    // Shows the message when locked or lacking the key; otherwise toggles the door and logs its event.
    void Interact() override;
    // Copies the level played's state from doorStatus, then switches the spawner.
    void SetDoorStatus();
    // Activates or deactivates doorSpawner when there is one.
    void SetSpawnerStatus(bool active);
    // Re-reads the level's state two seconds after the registry's doorEvent is raised.
    void AddListner();
    void RemoveListner();
    // SetDoorStatus.
    void AddValue() { SetDoorStatus(); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<DoorOpenInteractable>& t);

  private:
    void OnInteracted();
    engine::Task ReadStatusLater();
    void ShowInfo();

    pkg::character::EventHandle doorEventHandle;
};
