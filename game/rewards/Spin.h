#pragma once
// The prize wheel itself: a spin costs one stored chance and turns the wheel for 10 seconds through a
// random 2000 to 3000 degrees along its curve, with the sector colliders live so the pointer can touch
// them; when it stops the controller pays out the last counting sector touched.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Vector.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class Rigidbody2D;
class Text;
class Transform;
}  // namespace engine

class Spin : public engine::Component {
  public:
    // Cleared when a spin starts.
    engine::Ref<engine::Text> labelSpinWheelPrize;
    // The spin's progress (0..1) to the fraction of the angle turned.
    engine::AnimationCurve animationCurve;
    bool spinning = false;
    // Turns per second about each axis, for ApplyDelta.
    engine::Vector3 rotationsPerSecond{0, 0.1f, 0};
    bool ignoreTimeScale = false;
    // One per sector.
    std::vector<engine::Ref<engine::CircleCollider2D>> colliders;

    static constexpr float kSpinSeconds = 10;
    static constexpr float kMinAngle = 2000;
    static constexpr float kMaxAngle = 3000;

    // The spin button: spends a chance and starts DoSpin, unless none is left or the wheel turns.
    void OnSpin_Button_Click();
    // Turns the wheel from its current angle through `angle` degrees over `time` seconds of game
    // time, then has the controller pay out.
    engine::Task DoSpin(float time, float angle);
    // Puts every sector collider in the world or takes it out.
    void IsEnableCircleCollider(bool isEnable);
    // Turns the wheel by rotationsPerSecond × delta × 360 degrees, after its current rotation.
    void ApplyDelta(float delta);

    void Start() override;
    // Leaving the screen mid-spin stops the spin's task: the spin is settled then, so the chance it cost
    // is paid out and the wheel does not stay locked as spinning.
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<Spin>& t);

  private:
    void TakeParts();
    void EndSpin();

    engine::Ref<engine::Rigidbody2D> mRb;
    engine::Transform* mTrans = nullptr;
    engine::Ref<engine::AudioSource> thisAdioSource;
    bool partsTaken_ = false;
};
