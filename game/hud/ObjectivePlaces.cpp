// The kind table says where each objective is counted (ObjectiveSites); this file adds what a player
// must do first when that place cannot be used yet: a locked door sends them to its key, the boss to
// the letter (or the clothes), a closed sewer to its key, an opened one down its ladder. Places that
// are used up (a dead enemy, a taken pickup, an opened door) drop out.
#include "game/hud/ObjectivePlaces.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/ObjectiveSites.h"
#include "game/missions/ObjectiveTypes.h"
#include "game/missions/triggers/BossListner.h"
#include "game/missions/triggers/MissionCompleteTrigger.h"
#include "game/missions/triggers/PickUpClothesListner.h"
#include "game/missions/triggers/PickUpKeyListner.h"
#include "game/missions/triggers/PickUpLetterListner.h"
#include "game/world/DoorKeyController.h"
#include "game/world/DoorOpenInteractable.h"
#include "packages/character/ItemPickup.h"
#include "packages/enemy_ai/EnemyHealth.h"

namespace {

using Quellmar::MissionSystem::Mission;
using Quellmar::MissionSystem::MissionManager;

bool Live(const engine::Component& c) {
    return c.isActiveAndEnabled() && !c.gameObject().IsDestroyed();
}

template <class T, class Accept>
std::vector<engine::Component*> Find(Accept accept) {
    std::vector<engine::Component*> found;
    for (T* c : engine::Scenes().FindObjectsOfType<T>())
        if (Live(*c) && accept(*c)) found.push_back(c);
    return found;
}

template <class T>
std::vector<engine::Component*> Find() {
    return Find<T>([](const T&) { return true; });
}

bool HoldsKey(const std::string& key) {
    const DoorKeyController* doors = DoorKeyController::instance.Get();
    return doors && doors->isKeyAvaible(key);
}

class Collector {
  public:
    Collector(const Mission& mission, std::vector<ObjectivePlace>& out) : mission_(mission), out_(out) {}

    void Add(engine::GameObject& object, pkg::enemy_ai::EnemyHealth* enemy = nullptr) {
        out_.push_back({&mission_, &object, object.transform().position(), enemy});
    }
    void AddKey(const std::string& key) {
        for (engine::Component* pickup :
             Find<PickUpKeyListner>([&](const PickUpKeyListner& k) { return k.keyName == key; }))
            Add(pickup->gameObject());
    }
    void AddSite(engine::Component& site, const MissionManager& manager) {
        if (!Live(site)) return;
        if (auto* enemy = dynamic_cast<pkg::enemy_ai::EnemyHealth*>(&site)) {
            if (!enemy->IsDead()) Add(site.gameObject(), enemy);
        } else if (auto* door = dynamic_cast<DoorOpenInteractable*>(&site)) {
            if (door->isopen || door->isPermentLock) return;
            if (door->CanOpen())
                Add(site.gameObject());
            else
                AddKey(door->keyName);
        } else if (auto* pickup = dynamic_cast<pkg::character::ItemPickup*>(&site)) {
            if (!pickup->IsUsedUp()) Add(site.gameObject());
        } else if (dynamic_cast<BossListner*>(&site) && !manager.IsLetterPickup) {
            std::vector<engine::Component*> first = Find<PickUpLetterListner>();
            if (first.empty()) first = Find<PickUpClothesListner>();
            for (engine::Component* needed : first) Add(needed->gameObject());
        } else if (auto* exit = dynamic_cast<MissionCompleteTrigger*>(&site)) {
            AddExit(*exit);
        } else {
            Add(site.gameObject());
        }
    }

  private:
    void AddExit(MissionCompleteTrigger& exit) {
        if (!exit.isSewer) return Add(exit.gameObject());
        if (engine::GameObject* ladder = exit.SewerLadder.Get(); ladder && ladder->activeInHierarchy())
            return Add(*ladder);
        if (!exit.keyName.empty() && !HoldsKey(exit.keyName)) {
            const std::size_t before = out_.size();
            AddKey(exit.keyName);
            if (out_.size() > before) return;
        }
        Add(exit.gameObject());
    }

    const Mission& mission_;
    std::vector<ObjectivePlace>& out_;
};

}  // namespace

bool ObjectivePlace::Spent() const {
    const engine::GameObject* o = object.Get();
    return !o || o->IsDestroyed() || !o->activeInHierarchy() || (enemy && enemy->IsDead());
}

std::vector<ObjectivePlace> OpenObjectivePlaces(const MissionManager& manager) {
    std::vector<const Mission*> open;
    for (const auto& mission : manager.GetMissions())
        if (mission && mission->active && !mission->dying && !mission->succeeded && mission->missionObjective)
            open.push_back(mission.get());
    std::stable_sort(open.begin(), open.end(),
                     [](const Mission* a, const Mission* b) { return a->missionIndex < b->missionIndex; });
    // The exit lets the player through only while the escape is the one objective left.
    const bool exitOpen =
        manager.totalMissions > 0 && manager.completeMissionCounter == manager.totalMissions - 1;
    const std::vector<engine::GameObject*> roots = LiveRoots();
    std::vector<ObjectivePlace> places;
    for (const Mission* mission : open) {
        const ObjectiveKindInfo* kind = FindObjectiveKind(mission->missionObjective->objectiveTypes);
        if (!kind || (kind->site == ObjectiveSite::Exit && !exitOpen)) continue;
        Collector collect(*mission, places);
        for (engine::Component* site : ObjectiveSites(*kind, mission->eventType, roots))
            collect.AddSite(*site, manager);
    }
    return places;
}
