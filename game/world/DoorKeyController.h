#pragma once
// The stage's registry of the keys the player holds and of the level's door entries. Lives and dies
// with its level scene, so every stage starts with no keys and no doors.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

class DoorKeyController : public engine::Component {
  public:
    // (permanently locked, opens without a key, lock message).
    using DoorEntry = std::tuple<bool, bool, std::string>;

    // The live registry; reads null once its scene is gone.
    static inline engine::Ref<DoorKeyController> instance;

    // Keys held, in pickup order; a name may occur more than once.
    std::vector<std::string> keyList;
    // A second door table that nothing fills.
    std::map<std::string, bool> D_Doorkey;
    // The stage's door entries by exact name, one per name.
    std::map<std::string, DoorEntry> T_DoorKey;
    // Global event raised after the door entries were registered; nothing subscribes to it.
    std::string doorkeyEvent;
    // Global event on which every key door re-reads its state for the level.
    std::string doorEvent;

    // Adds a door entry; a name already present is a data error and keeps its first entry.
    void AddDoorKey(const std::string& keyName, DoorEntry value);
    // Removes the entry when present.
    void RemoveDoorKey(const std::string& keyName);
    void ClearDoorList() { T_DoorKey.clear(); }
    // Whether D_Doorkey holds the name (never, since nothing fills it).
    bool isDoorKeyAvaible(const std::string& keyName) const { return D_Doorkey.contains(keyName); }
    // The entry is present and locked for good.
    bool isDoorPermentLock(const std::string& keyName) const;
    // The entry is present and opens without a key.
    bool isNoKeyNeed(const std::string& keyName) const;
    // The entry's message, or the empty string without an entry.
    std::string DoorLockInfo(const std::string& keyName) const;
    // Appends a held key.
    void AddKey(const std::string& keyName) { keyList.push_back(keyName); }
    // Removes the first occurrence of the key.
    void RemoveKey(const std::string& keyName);
    void ClearKeyList() { keyList.clear(); }
    // Whether the player holds the key.
    bool isKeyAvaible(const std::string& keyName) const;
    void AddListner() {}
    void RemoveListner(engine::GameObject* /*listener*/) {}

    void Awake() override;

    static void Reflect(engine::TypeBuilder<DoorKeyController>& t);
};
