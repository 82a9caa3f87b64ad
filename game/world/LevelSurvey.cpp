/*
 * Flattens a level scene once into a depth-first object list, then answers each question by
 * scanning that list afresh. In decides whether an object is present in a mission, and the
 * per-mission queries rest on it: SureSpawners follows spawner chains, Enemies adds what those
 * spawners bring to the enemies already placed, and Keys gathers pickups and drops. Walls and
 * Blockers turn colliders into floor boxes, against which the free functions test a walk. The
 * survey keeps bare pointers into the scene, so the scene must outlive it.
 */
#include "game/world/LevelSurvey.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/triggers/EnemyDeathEvents.h"
#include "game/missions/triggers/MissionWayBlocker.h"
#include "game/missions/triggers/PBDoorTrigger.h"
#include "game/missions/triggers/PickUpKeyListner.h"
#include "game/world/DoorOpenInteractable.h"
#include "game/world/SlidingDoorHorizontal.h"
#include "game/world/SlidingDoorVerticle.h"
#include "game/world/Spawner.h"

using engine::GameObject;

FloorPoint Flat(engine::Vector3 v) {
    return {v.x, v.z};
}

float Distance(FloorPoint a, FloorPoint b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Liang–Barsky clip against the box grown by the margin.
bool Crosses(FloorPoint a, FloorPoint b, const FloorBox& box, float margin) {
    // Growing each side by the margin leaves the corners square, so a segment passing a corner
    // diagonally can count as crossing from slightly farther away than the margin.
    const float lo[2] = {box.min.x - margin, box.min.z - margin};
    const float hi[2] = {box.max.x + margin, box.max.z + margin};
    const float from[2] = {a.x, a.z};
    const float delta[2] = {b.x - a.x, b.z - a.z};
    float t0 = 0, t1 = 1;
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this axis would divide by almost zero; it either lies within the
        // slab for its whole length or misses the box. With a equal to b, both axes come here and
        // the test becomes point in box.
        if (std::fabs(delta[axis]) < 1e-9f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        // The share of the segment inside this slab: from x 0 to 10 against 3.6 to 6.4 gives 0.36
        // to 0.64. The segment crosses if the shares of both axes overlap; merely touching counts.
        float ta = (lo[axis] - from[axis]) / delta[axis];
        float tb = (hi[axis] - from[axis]) / delta[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Takes the first hit in list order, which need not be the box nearest to a.
std::string Blocking(FloorPoint a, FloorPoint b, const std::vector<FloorBox>& boxes, float margin) {
    for (const FloorBox& box : boxes) {
        if (Crosses(a, b, box, margin)) return box.name;
    }
    return {};
}

namespace {

bool Lists(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Climbs the ancestors as well, because switching off a parent takes the spawner down with it.
bool SwitchesOff(const Spawner& by, const GameObject& spawner) {
    for (const GameObject* o = &spawner; o; o = o->parent()) {
        if (by.deactivateSpawner.Get() == o || by.deactivateSpawner2.Get() == o) return true;
    }
    return false;
}

// Height is dropped here, so a low crate and a high beam block a walk alike.
FloorBox BoxOf(const engine::BoxCollider& collider) {
    const engine::Bounds b = collider.bounds();
    return {collider.gameObject().Path(), Flat(b.min()), Flat(b.max())};
}

}  // namespace

LevelSurvey::LevelSurvey(const engine::Scene& level) {
    std::vector<GameObject*> stack;
    for (const auto& root : level.rootObjects()) roots_.push_back(root.get());
    // Roots and children are pushed in reverse because the stack pops the last one first: for
    // children B, C it pushes C, then B, and visits B with its whole subtree before C.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        objects_.push_back(o);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
}

const DoorOpenInteractable* LevelSurvey::SwitchedBy(const GameObject& object) const {
    for (const DoorOpenInteractable* door : All<DoorOpenInteractable>()) {
        if (door->doorSpawner.Get() == &object) return door;
    }
    return nullptr;
}

// Walks from the object to its root, and one failing level is enough to rule it out. For an object
// that a key door switches, the answer depends on the door's own presence, found by a recursive
// call.
bool LevelSurvey::In(const GameObject& object, int lv, bool armed) const {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const auto* blocker = o->GetComponent<MissionWayBlocker>();
            blocker && !Lists(blocker->missionBlocker, lv))
            return false;
        if (const DoorOpenInteractable* door = SwitchedBy(*o)) {
            // A negative mission number turns into a huge index here and fails the size check
            // below.
            const auto lvIndex = static_cast<std::size_t>(lv);
            if (!In(door->gameObject(), lv) || lvIndex >= door->doorStatus.size() ||
                !door->doorStatus[lvIndex].isDoorSpawner)
                return false;
            // The door sets this object's active flag when the level starts, so the flag saved in
            // the scene is passed over.
            continue;
        }
        // The armed exception covers the queried object alone; an inactive ancestor still hides
        // it.
        if (!o->activeSelf() && !(armed && o == &object)) return false;
    }
    return true;
}

std::vector<const Spawner*> LevelSurvey::SureSpawners(int lv) const {
    std::vector<const Spawner*> armed;
    for (const Spawner* s : All<Spawner>()) {
        if (In(s->gameObject(), lv)) armed.push_back(s);
    }
    // The list grows while it is walked, so chains are followed to their end. Indexing is needed
    // because push_back may move the storage, and the duplicate test ends loops such as A arming B
    // and B arming A.
    for (std::size_t i = 0; i < armed.size(); ++i) {
        const GameObject* next = armed[i]->activateSpawner.Get();
        const Spawner* chained = next ? next->GetComponent<Spawner>() : nullptr;
        if (chained && In(*next, lv, true) && std::find(armed.begin(), armed.end(), chained) == armed.end())
            armed.push_back(chained);
    }
    std::vector<const Spawner*> sure;
    for (const Spawner* s : armed) {
        // Checked against the whole armed list, so a spawner that is itself dropped can still rule
        // out others.
        const bool mayGo = std::any_of(armed.begin(), armed.end(), [&](const Spawner* other) {
            return SwitchesOff(*other, s->gameObject());
        });
        if (!mayGo) sure.push_back(s);
    }
    return sure;
}

std::vector<EnemyTraits> LevelSurvey::Enemies(int lv) const {
    std::vector<EnemyTraits> enemies;
    for (const EnemyDeathEvents* enemy : AllIn<EnemyDeathEvents>(lv)) enemies.push_back(enemy->Traits());
    for (const Spawner* s : SureSpawners(lv)) {
        bool machineGunNext = false;  // kind 2 alternates, shotgunner first
        for (int i = 0; i < s->numSpawn; ++i) {
            bool machineGun = s->spawntype != 1;
            // Must keep step with Spawner::NextTemplate: three enemies of kind 2 are shotgunner,
            // machine gunner, shotgunner.
            if (s->spawntype == 2) {
                machineGun = machineGunNext;
                machineGunNext = !machineGunNext;
            }
            const engine::PrefabRef& enemy = machineGun ? s->machineGuner : s->shotGuner;
            if (const auto* events = enemy ? enemy->root().GetComponent<EnemyDeathEvents>() : nullptr)
                enemies.push_back(events->Traits());
        }
    }
    return enemies;
}

std::set<std::string> LevelSurvey::Keys(int lv) const {
    std::set<std::string> keys;
    for (const PickUpKeyListner* key : AllIn<PickUpKeyListner>(lv)) keys.insert(key->keyName);
    // Only enemies placed in the scene are asked for their drops, not those a spawner would bring.
    for (const EnemyDeathEvents* enemy : AllIn<EnemyDeathEvents>(lv)) {
        const auto* drop = enemy->spawnItemOnDeath
                               ? enemy->spawnItemOnDeath->root().GetComponent<PickUpKeyListner>()
                               : nullptr;
        if (drop) keys.insert(drop->keyName);
    }
    return keys;
}

std::vector<const GameObject*> LevelSurvey::Doors() const {
    std::vector<const GameObject*> doors;
    for (const DoorOpenInteractable* d : All<DoorOpenInteractable>()) doors.push_back(&d->gameObject());
    // The references of push and sliding doors may be unset, so the list can hold null entries.
    for (const PBDoorTrigger* d : All<PBDoorTrigger>()) doors.push_back(d->Door.Get());
    for (const SlidingDoorHorizontal* d : All<SlidingDoorHorizontal>()) doors.push_back(d->door.Get());
    for (const SlidingDoorVerticle* d : All<SlidingDoorVerticle>()) doors.push_back(d->door.Get());
    return doors;
}

std::vector<FloorBox> LevelSurvey::Walls() const {
    std::set<const GameObject*> doors;
    for (const GameObject* d : Doors()) doors.insert(d);
    std::vector<FloorBox> walls;
    for (const engine::BoxCollider* c : All<engine::BoxCollider>()) {
        const GameObject& o = c->gameObject();
        // A door is matched by the collider's own object, while a body or a way blocker is also
        // looked for further up the hierarchy.
        if (c->isTrigger || doors.contains(&o) || o.GetComponentInParent<engine::Rigidbody>() ||
            o.GetComponentInParent<MissionWayBlocker>())
            continue;
        walls.push_back(BoxOf(*c));
    }
    return walls;
}

std::vector<FloorBox> LevelSurvey::Blockers(int lv) const {
    std::vector<FloorBox> boxes;
    for (const engine::BoxCollider* c : All<engine::BoxCollider>()) {
        const GameObject& o = c->gameObject();
        if (!c->isTrigger && o.GetComponentInParent<MissionWayBlocker>() && In(o, lv))
            boxes.push_back(BoxOf(*c));
    }
    return boxes;
}
