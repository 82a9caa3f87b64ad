#pragma once
// The prize wheel itself: a spin costs one stored chance and turns the wheel for 10 seconds through a
// random 2000 to 3000 degrees along its curve, with the sector colliders live so the pointer can touch
// them; when it stops the controller pays out the last counting sector touched.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Task.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Vector.h"
#include "game/rewards/Prize.h"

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
    // Leaving the screen mid-spin stops the spin's task: the spin is settled then, where it would have
    // come to rest, so the chance it cost pays what the whole spin pays and the wheel is not left
    // locked as spinning.
    void OnDisable() override;

    // The prize of a wheel resting at `wheelAngle` degrees: the sector under the pointer, or the last
    // counting one the pointer passed before it (EMPTY when no sector counts).
    Prize PrizeAt(float wheelAngle) const;

    static void Reflect(engine::TypeBuilder<Spin>& t);

  private:
    void TakeParts();
    // Puts the wheel where the spin comes to rest and has the controller pay that sector's prize.
    void EndSpin();

    engine::Ref<engine::Rigidbody2D> mRb;
    engine::Transform* mTrans = nullptr;
    engine::Ref<engine::AudioSource> thisAdioSource;
    bool partsTaken_ = false;
    // Where the running spin comes to rest and what it pays there: known from its start, so leaving
    // early changes nothing.
    float restAngle_ = 0;
    Prize restPrize_ = Prize::EMPTY;
};
