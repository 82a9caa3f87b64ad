/*
 * Keeps two separate collections for a level: door entries in T_DoorKey and held keys in keyList.
 * Removing from one never touches the other, and doors reach both through the static instance.
 */
#include "game/world/DoorKeyController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

// The first live registry wins and a later one destroys its own object. Once the old scene's
// registry is gone the reference reads null, so the next level's registers normally.
void DoorKeyController::Awake() {
    DoorKeyController* live = instance.Get();
    if (live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void DoorKeyController::AddDoorKey(const std::string& keyName, DoorEntry value) {
    // try_emplace leaves an existing entry untouched and returns false in second.
    if (!T_DoorKey.try_emplace(keyName, std::move(value)).second) {
        engine::Log::Error("door entry '{}' is listed twice for this level; the first entry is kept",
                           keyName);
    }
}

void DoorKeyController::RemoveDoorKey(const std::string& keyName) {
    T_DoorKey.erase(keyName);
}

bool DoorKeyController::isDoorPermentLock(const std::string& keyName) const {
    auto it = T_DoorKey.find(keyName);
    // An unknown name gives false here and in isNoKeyNeed, so it counts neither as sealed nor as
    // free to open.
    return it != T_DoorKey.end() && std::get<0>(it->second);
}

bool DoorKeyController::isNoKeyNeed(const std::string& keyName) const {
    auto it = T_DoorKey.find(keyName);
    return it != T_DoorKey.end() && std::get<1>(it->second);
}

std::string DoorKeyController::DoorLockInfo(const std::string& keyName) const {
    auto it = T_DoorKey.find(keyName);
    return it == T_DoorKey.end() ? std::string() : std::get<2>(it->second);
}

void DoorKeyController::RemoveKey(const std::string& keyName) {
    // Only one copy goes: removing "a" from a, b, a leaves b, a.
    auto it = std::find(keyList.begin(), keyList.end(), keyName);
    if (it != keyList.end()) keyList.erase(it);
}

bool DoorKeyController::isKeyAvaible(const std::string& keyName) const {
    return std::find(keyList.begin(), keyList.end(), keyName) != keyList.end();
}

void DoorKeyController::Reflect(engine::TypeBuilder<DoorKeyController>& t) {
    t.Field("doorkeyEvent", &DoorKeyController::doorkeyEvent)
        .Field("doorEvent", &DoorKeyController::doorEvent)
        .OnRuntimeReset([] { instance.Reset(); });
}
