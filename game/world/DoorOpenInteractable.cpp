/*
 * Runs a key door. Start subscribes to the level's door event and copies the played level's
 * DoorStatus into the door's own fields. IsInteractionReady looks for the key in DoorKeyController
 * and remembers a find in isKeyAvailable; Interact reads only that flag, so a door that needs a
 * key opens only if IsInteractionReady found it beforehand. Interact then toggles the door and
 * reports to the missions, or shows the info text.
 */
#include "game/world/DoorOpenInteractable.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Tweener.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionInitiator.h"
#include "game/missions/triggers/ObjectiveReport.h"
#include "game/shell/DataManager.h"
#include "game/world/DoorKeyController.h"

using Quellmar::MissionSystem::MissionInitiator;

void DoorOpenInteractable::DoorStatus::Reflect(engine::TypeBuilder<DoorStatus>& t) {
    t.Field("missionName", &DoorStatus::missionName)
        .Field("isPermentLock", &DoorStatus::isPermentLock)
        .Field("isNOKeyNeed", &DoorStatus::isNOKeyNeed)
        .Field("isDoorSpawner", &DoorStatus::isDoorSpawner)
        .Field("DoorInfo", &DoorStatus::DoorInfo);
}

void DoorOpenInteractable::Awake() {
    // A tween assigned in the data takes precedence; the door's own is the fallback.
    if (!tweener) tweener = GetComponent<engine::Tweener>();
}

void DoorOpenInteractable::Start() {
    AddListner();
    SetDoorStatus();
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioSource.Get()) {
        // Copied once, so a later change of GameSoundValue does not reach this source from here.
        if (const DataManager* data = DataManager::Instance()) source->volume = data->GameSoundValue;
    }
}

void DoorOpenInteractable::OnDisable() {
    // The subscribed callback captures this, so it must not outlast the door's active life.
    RemoveListner();
}

void DoorOpenInteractable::AddListner() {
    const DoorKeyController* doors = DoorKeyController::instance.Get();
    if (!doors) {
        engine::Log::Error("{}: the level has no DoorKeyController; the door reads its state only once",
                           gameObject().Path());
        return;
    }
    // Dropping an earlier subscription first keeps repeated calls from leaving two, which would
    // start ReadStatusLater twice for one event.
    RemoveListner();
    doorEventHandle = pkg::character::GlobalEvents::Get().Subscribe(
        doors->doorEvent, [this] { OnInteracted(); }, this);
    engine::Log::Debug("door '{}' listens to '{}'", gameObject().Path(), doors->doorEvent);
}

void DoorOpenInteractable::RemoveListner() {
    if (!doorEventHandle) return;
    pkg::character::GlobalEvents::Get().Unsubscribe(doorEventHandle);
    // An empty handle marks the door as unsubscribed and turns a second RemoveListner into a
    // no-op.
    doorEventHandle = {};
}

void DoorOpenInteractable::OnInteracted() {
    // The event callback returns at once; the delayed work continues in the coroutine.
    StartCoroutine(ReadStatusLater());
}

engine::Task DoorOpenInteractable::ReadStatusLater() {
    co_await engine::WaitSeconds(2);
    AddValue();
}

void DoorOpenInteractable::SetDoorStatus() {
    const int level = MissionInitiator::PlayedMission();
    // Levels index doorStatus from 0: with 5 entries level 4 is the last covered, and level 5
    // keeps the fields as they were.
    if (level >= static_cast<int>(doorStatus.size())) {
        engine::Log::Error("{}: doorStatus has no entry for level {}; the door keeps its state",
                           gameObject().Path(), level);
        return;
    }
    const DoorStatus& status = doorStatus[static_cast<std::size_t>(level)];
    isPermentLock = status.isPermentLock;
    DoorInfo = status.DoorInfo;
    isNOKeyNeed = status.isNOKeyNeed;
    SetSpawnerStatus(status.isDoorSpawner);
}

void DoorOpenInteractable::SetSpawnerStatus(bool active) {
    if (engine::GameObject* spawner = doorSpawner.Get()) spawner->SetActive(active);
}

// Answers without side effects: unlike IsInteractionReady it does not store a found key, so
// DoorLook can ask on every frame. A permanent lock outranks both a held key and isNOKeyNeed.
bool DoorOpenInteractable::CanOpen() const {
    if (isPermentLock) return false;
    const DoorKeyController* doors = DoorKeyController::instance.Get();
    return isNOKeyNeed || isKeyAvailable || (doors && doors->isKeyAvaible(keyName));
}

bool DoorOpenInteractable::IsInteractionReady() {
    // Once the key is found or the door is sealed, the answer depends on m_HasInteracted alone.
    if (isKeyAvailable || isPermentLock) return !m_HasInteracted;
    DoorKeyController* doors = DoorKeyController::instance.Get();
    isKeyAvailable = doors && doors->isKeyAvaible(keyName);
    // isKeyAvailable can be true here only if doors is not null. This erases the door entry filed
    // under keyName; the key itself stays in keyList, so another door with the same keyName can
    // still find it.
    if (isKeyAvailable) doors->RemoveDoorKey(keyName);
    // True even when the key is missing, so that Interact can run and show the door's info.
    return true;
}

void DoorOpenInteractable::ShowInfo() {
    if (engine::Text* text = doorinfoText.Get()) text->text = DoorInfo;
    if (engine::Tweener* show = DoorInfoTween.Get()) show->SetEnabled(true);
}

void DoorOpenInteractable::Interact() {
    // Tested first, so a sealed door stays shut even with its key found or isNOKeyNeed set.
    if (isPermentLock) {
        engine::Log::Debug("door '{}' is locked for good", gameObject().Path());
        ShowInfo();
        return;
    }
    if (!isKeyAvailable && !isNOKeyNeed) {
        ShowInfo();
        return;
    }
    // Each successful call flips the state: a closed door goes to true and plays forward, the next
    // call goes to false and plays back.
    isopen = !isopen;
    // Forward to open, back to close: the same animation serves both ways.
    if (engine::Tweener* move = tweener.Get()) move->Play(isopen);
    engine::Log::Debug("door '{}' {}", gameObject().Path(), isopen ? "opens" : "closes");
    if (engine::AudioSource* source = audioSource.Get()) {
        source->clip = doorSound;
        // A door without a sound assigned still moves, silently.
        if (doorSound) source->Play();
    }
    // Reached on closing as well as on opening, but not when the door refused and only showed its
    // info.
    ObjectiveReport::LogEvent(DoorEvent);
    ObjectiveReport::CheckMissions();
}

void DoorOpenInteractable::Reflect(engine::TypeBuilder<DoorOpenInteractable>& t) {
    t.Field("tweener", &DoorOpenInteractable::tweener)
        .Field("DoorInfoTween", &DoorOpenInteractable::DoorInfoTween)
        .Field("keyName", &DoorOpenInteractable::keyName)
        .Field("DoorName", &DoorOpenInteractable::DoorName)
        .Field("DoorEvent", &DoorOpenInteractable::DoorEvent)
        .Field("isopen", &DoorOpenInteractable::isopen)
        .Field("doorinfoText", &DoorOpenInteractable::doorinfoText)
        .Field("doorStatus", &DoorOpenInteractable::doorStatus)
        .Field("doorSpawner", &DoorOpenInteractable::doorSpawner)
        .Field("doorSound", &DoorOpenInteractable::doorSound)
        .Method("Interact", &DoorOpenInteractable::Interact)
        .Check([](const DoorOpenInteractable& door, engine::LoadContext& ctx) {
            const std::size_t levels = MissionInitiator::kLevelCount;
            // SetDoorStatus indexes the list by level, so a short list is reported at load; with 3
            // levels, 2 entries would leave level 2 uncovered.
            if (door.doorStatus.size() < levels) {
                ctx.SetField("doorStatus");
                ctx.Error("has " + std::to_string(door.doorStatus.size()) +
                          " entries; a key door needs one DoorStatus " + "for every level 0 to " +
                          std::to_string(levels - 1));
            }
            // Mirrors the fallback in Awake: either an assigned tween or one on the door will do.
            // HasOwner comes first because the search needs the door's game object.
            if (door.HasOwner() && !door.tweener && !door.gameObject().GetComponent<engine::Tweener>()) {
                ctx.SetField("tweener");
                ctx.Error("missing: the door's opening animation (a tween on the door or named here)");
            }
        });
}
