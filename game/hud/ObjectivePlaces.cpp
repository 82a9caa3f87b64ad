// The kind table says where each objective is counted (ObjectiveSites); this file adds what a player
// must do first when that place cannot be used yet: a locked door sends them to its key, the boss to
// the letter (or the clothes), a closed sewer to its key, an opened one down its ladder. Places that
// are used up (a dead enemy, a taken pickup) drop out.
#include "game/hud/ObjectivePlaces.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/ObjectiveSites.h"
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

// The test a component must pass to count as a place: enabled in an active object that is not
// already marked as destroyed.
bool Live(const engine::Component& c) {
    return c.isActiveAndEnabled() && !c.gameObject().IsDestroyed();
}

// Results are held as plain components so that lists found for different types can share one
// variable, as the boss case in AddSite does.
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

// With no door controller in the scene, the key counts as not held.
bool HoldsKey(const std::string& key) {
    const DoorKeyController* doors = DoorKeyController::instance.Get();
    return doors && doors->isKeyAvaible(key);
}

// Turns sites into places for one mission, appending to the caller's vector. It keeps only a
// reference to that vector, so it must not outlive it; what is already in the vector stays.
class Collector {
  public:
    Collector(const Mission* mission, std::vector<ObjectivePlace>& out) : mission_(mission), out_(out) {}

    // The position is a copy taken now, while `object` keeps referring to the thing itself; a
    // place kept over several frames can fall behind an enemy that moves.
    void Add(engine::GameObject& object, bool first = false, pkg::enemy_ai::EnemyHealth* enemy = nullptr) {
        out_.push_back({mission_, &object, object.transform().position(), enemy, first});
    }
    // Adds each live pickup with this key name, so duplicates each give a place. If there is none
    // it adds nothing, which AddSewer detects by the vector's size.
    void AddKey(const std::string& key) {
        for (engine::Component* pickup :
             Find<PickUpKeyListner>([&](const PickUpKeyListner& k) { return k.keyName == key; }))
            Add(pickup->gameObject(), true);
    }
    // The concrete type of the site decides what is added, and a site can add nothing, one place
    // or several. A type with no rule of its own is added as it stands.
    void AddSite(engine::Component& site, const MissionManager& manager) {
        if (!Live(site)) return;
        if (auto* enemy = dynamic_cast<pkg::enemy_ai::EnemyHealth*>(&site)) {
            if (!enemy->IsDead()) Add(site.gameObject(), false, enemy);
        } else if (auto* door = dynamic_cast<DoorOpenInteractable*>(&site)) {
            // Closing a door logs its event as opening does, so an opened one still serves while its
            // objective runs; before, using it would only shut it again.
            if (door->isPermentLock || (door->isopen && !(mission_ && mission_->active))) return;
            // A door that cannot be opened yet is replaced by its key's pickups; if none is live,
            // the door gives no place at all.
            if (door->CanOpen())
                Add(site.gameObject());
            else
                AddKey(door->keyName);
        } else if (auto* pickup = dynamic_cast<pkg::character::ItemPickup*>(&site)) {
            if (!pickup->IsUsedUp()) Add(site.gameObject());
        } else if (dynamic_cast<BossListner*>(&site) && !manager.IsLetterPickup) {
            // Clothes are looked for only when no live letter exists. If neither is found, the
            // boss adds nothing; once `IsLetterPickup` is set, this branch is passed over and the
            // boss itself is added.
            std::vector<engine::Component*> first = Find<PickUpLetterListner>();
            if (first.empty()) first = Find<PickUpClothesListner>();
            for (engine::Component* needed : first) Add(needed->gameObject(), true);
        } else {
            Add(site.gameObject());
        }
    }
    // Takes the furthest step that is possible: the ladder once it is active, else the missing
    // key, else the sewer itself.
    void AddSewer(MissionCompleteTrigger& sewer) {
        if (engine::GameObject* ladder = sewer.SewerLadder.Get(); ladder && ladder->activeInHierarchy())
            return Add(*ladder);
        if (!sewer.keyName.empty() && !HoldsKey(sewer.keyName)) {
            // The size tells whether AddKey found a pickup. If the vector had 2 entries and still
            // has 2, no such key lies in the scene and the sewer is added instead.
            const std::size_t before = out_.size();
            AddKey(sewer.keyName);
            if (out_.size() > before) return;
        }
        Add(sewer.gameObject());
    }

  private:
    const Mission* mission_;
    std::vector<ObjectivePlace>& out_;
};

}  // namespace

// `enemy` is unset for places that are not enemies, so for those only the object's own state
// decides.
bool ObjectivePlace::Spent() const {
    const engine::GameObject* o = object.Get();
    return !o || o->IsDestroyed() || !o->activeInHierarchy() || (enemy && enemy->IsDead());
}

// An attached objective decides the kind by its type; the mission's kind name is used only when
// there is none.
const ObjectiveKindInfo* KindOf(const Mission& mission) {
    if (mission.missionObjective) return FindObjectiveKind(mission.missionObjective->objectiveTypes);
    return FindObjectiveKind(mission.KindName());
}

// The pointers are borrowed from the manager's list and are valid only as long as it keeps those
// missions. Dying or succeeded missions stay out even with `waiting`.
std::vector<const Mission*> OpenObjectives(const MissionManager& manager, bool waiting) {
    std::vector<const Mission*> open;
    for (const auto& mission : manager.GetMissions())
        if (mission && (mission->active || waiting) && !mission->dying && !mission->succeeded)
            open.push_back(mission.get());
    // A stable sort keeps missions with the same index in the manager's order, so the result does
    // not vary between calls.
    std::stable_sort(open.begin(), open.end(),
                     [](const Mission* a, const Mission* b) { return a->missionIndex < b->missionIndex; });
    return open;
}

// With 5 missions it is true at exactly 4 completed, and false again at 5. The first test keeps a
// stage without missions shut.
bool ExitOpen(const MissionManager& manager) {
    return manager.totalMissions > 0 && manager.completeMissionCounter == manager.totalMissions - 1;
}

void AddObjectivePlaces(const Mission& mission, const MissionManager& manager,
                        const std::vector<engine::GameObject*>& roots, std::vector<ObjectivePlace>& out) {
    const ObjectiveKindInfo* kind = KindOf(mission);
    if (!kind) return;
    // Exits have their own path because sewers count only when no main exit is live, which cannot
    // be judged one site at a time.
    if (kind->site == ObjectiveSite::Exit) return AddExitPlaces(&mission, roots, out);
    Collector collect(&mission, out);
    for (engine::Component* site : ObjectiveSites(*kind, mission.eventType, roots))
        collect.AddSite(*site, manager);
}

void AddExitPlaces(const Mission* mission, const std::vector<engine::GameObject*>& roots,
                   std::vector<ObjectivePlace>& out) {
    std::vector<MissionCompleteTrigger*> main, sewers;
    // The kind table is indexed by the enum's value, so its rows must stay in the enum's order.
    // The static_cast below is unchecked and relies on each site of this kind being a
    // MissionCompleteTrigger.
    for (engine::Component* site :
         ObjectiveSites(kObjectiveKinds[static_cast<int>(ObjectiveTypes::ESCAPE_TUNEL)], {}, roots)) {
        auto* exit = static_cast<MissionCompleteTrigger*>(site);
        if (Live(*exit)) (exit->isSewer ? sewers : main).push_back(exit);
    }
    // A sewer asks for a key and a grate to open: only where no plain way out is open.
    Collector collect(mission, out);
    for (MissionCompleteTrigger* exit : main) collect.Add(exit->gameObject());
    if (main.empty())
        for (MissionCompleteTrigger* sewer : sewers) collect.AddSewer(*sewer);
}

std::vector<ObjectivePlace> OpenObjectivePlaces(const MissionManager& manager) {
    const bool exitOpen = ExitOpen(manager);
    const std::vector<engine::GameObject*> roots = LiveRoots();
    std::vector<ObjectivePlace> places;
    for (const Mission* mission : OpenObjectives(manager)) {
        const ObjectiveKindInfo* kind = KindOf(*mission);
        // AddObjectivePlaces would list the exits even while they are shut, so they are held back
        // here until the escape is the last objective left.
        if (kind && kind->site == ObjectiveSite::Exit && !exitOpen) continue;
        AddObjectivePlaces(*mission, manager, roots, places);
    }
    return places;
}
