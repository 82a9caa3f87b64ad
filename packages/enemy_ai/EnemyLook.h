#pragma once
// Keeps an enemy's sprite and view cone in step with its AI: the "calm" look on patrol, the "alert" look and
// the alert cone colour once it has seen the player, the "dead" look without a cone once it is down, the walk
// cycle while it moves, a flash when hit and a tracer for each shot. The cone reaches as far and as wide as
// the AI's own sight. The parts it drives are found once, at its start (searching the object and its
// children each frame was two fifths of a crowd's cost), held as weak references, and written only
// when what they show changes.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"

namespace engine {
class SpriteRenderer;
class Tracer;
class ViewCone;
}  // namespace engine

namespace pkg::enemy_ai {

class EnemyAI;
class EnemyHealth;

class EnemyLook : public engine::Component {
  public:
    void Start() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<EnemyLook>& t);

  private:
    // What the sprite and the cone were last given.
    struct Shown {
        std::string_view look;
        bool moving = false;
        bool coneVisible = false;
        bool alerted = false;
        float range = 0;
        float fieldOfView = 0;
        bool operator==(const Shown&) const = default;
    };

    // Read every frame, so kept together; the parts written only on a change come last.
    engine::Vector3 lastPosition_;
    float lastHealth_ = 0;
    int lastShots_ = 0;
    bool written_ = false;
    Shown shown_;
    engine::Ref<EnemyAI> ai_;
    engine::Ref<EnemyHealth> health_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::ViewCone> cone_;
    engine::Ref<engine::Tracer> tracer_;
};

}  // namespace pkg::enemy_ai
