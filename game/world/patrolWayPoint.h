#pragma once
// A set of patrol points placed by a level designer. No game logic reads them at run time; the
// level-editing operation StickToGround drops each point onto the ground beneath it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

class patrolWayPoint : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> patrolPoints;

    // Each point cast straight down up to 500 units against solid colliders; a hit puts it 0.1 above
    // the hit point, a miss (or a missing point) leaves it where it is.
    void StickToGround();

    static void Reflect(engine::TypeBuilder<patrolWayPoint>& t);
};
