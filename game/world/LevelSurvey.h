#pragma once
// A level scene read as the level reads itself at the start of a mission, for the checks a designer
// runs before handing it over (validate, the level's tests). The scene is built from content and never
// goes live, so what is read is exactly what the files say. "Present in mission L": the object and its
// ancestors are active, no way blocker on the way up leaves L out, and a key door's spawner takes the
// state the door's status for L gives it. Enemy counts are lower bounds: spawners armed by a chain
// count, spawners some other armed spawner may switch off do not.
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/missions/ObjectiveTypes.h"

class DoorOpenInteractable;
class Spawner;

namespace engine {
class Scene;
}

// A point or a box on the ground plane (x, z).
struct FloorPoint {
    float x = 0, z = 0;
};
struct FloorBox {
    std::string name;
    FloorPoint min, max;
};

// Half the width of a walker (player or enemy capsule) and a little to spare: how far a walk keeps
// from walls.
inline constexpr float kWalkerClearance = 0.4f;

FloorPoint Flat(engine::Vector3 v);
float Distance(FloorPoint a, FloorPoint b);
// Whether segment a-b comes within `margin` of the box.
bool Crosses(FloorPoint a, FloorPoint b, const FloorBox& box, float margin);
// The name of the first box the segment comes within `margin` of; empty when it is clear.
std::string Blocking(FloorPoint a, FloorPoint b, const std::vector<FloorBox>& boxes, float margin);

class LevelSurvey {
  public:
    explicit LevelSurvey(const engine::Scene& level);

    const std::vector<engine::GameObject*>& Roots() const { return roots_; }
    // Every object, depth first in child order.
    const std::vector<engine::GameObject*>& Objects() const { return objects_; }
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (engine::GameObject* o : objects_)
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    // Present in mission `lv` (see the file comment). With `armed`, the object's own active flag is
    // taken as set (a spawner another one switches on).
    bool In(const engine::GameObject& object, int lv, bool armed = false) const;
    template <class T>
    std::vector<T*> AllIn(int lv) const {
        std::vector<T*> out;
        for (T* c : All<T>())
            if (In(c->gameObject(), lv)) out.push_back(c);
        return out;
    }

    // The spawners whose enemies mission `lv` is sure to get once the player walks in.
    std::vector<const Spawner*> SureSpawners(int lv) const;
    // The enemies mission `lv` can count on, by what their deaths report.
    std::vector<EnemyTraits> Enemies(int lv) const;
    // The keys the player can come by in mission `lv`: lying about, or dropped by an enemy there.
    std::set<std::string> Keys(int lv) const;
    // The solid boxes that stand in every mission: walls, furniture, cover. Doors, bodies and what a
    // way blocker keeps to some missions are left out.
    std::vector<FloorBox> Walls() const;
    // The solid boxes of way blockers present in mission `lv`.
    std::vector<FloorBox> Blockers(int lv) const;
    // The door objects of every kind (key doors, push doors, sliding doors).
    std::vector<const engine::GameObject*> Doors() const;

  private:
    const DoorOpenInteractable* SwitchedBy(const engine::GameObject& object) const;

    std::vector<engine::GameObject*> roots_;
    std::vector<engine::GameObject*> objects_;
};
