// A spin is one timed task: each frame it sets the wheel's z angle from the curve at the spin's progress,
// so the turn is exact in frames and needs no physics of its own; the sector colliders, children of the
// wheel, turn with it, and the 2D physics step reports which of them the fixed pointer enters. Between
// spins the colliders stay out of the world, so nothing counts while the wheel stands.
//
// The spin is paid from where it comes to rest, which its start fixes: each sector spans an equal
// share of the turn around its collider's direction from the hub, and the pointer's direction picks
// one. Decided as the spin starts, its prize is the same whether it is watched to its end or left.
#include "game/rewards/Spin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "game/rewards/PrizeNumber.h"
#include "game/rewards/SpinWheelController.h"
#include "game/shell/DataManager.h"

void Spin::Start() {
    TakeParts();
}

void Spin::TakeParts() {
    if (partsTaken_) return;
    partsTaken_ = true;
    IsEnableCircleCollider(false);
    spinning = false;
    mTrans = &transform();
    mRb = GetComponent<engine::Rigidbody2D>();
    thisAdioSource = GetComponent<engine::AudioSource>();
}

void Spin::OnSpin_Button_Click() {
    DataManager* data = DataManager::Instance();
    if (!data) {
        engine::Log::Error("Data Manager Is Missing");
        return;
    }
    // A press before the wheel's first frame still finds it set up.
    TakeParts();
    if (data->SpinWheelChance < 1 || spinning) return;
    data->SpinWheelChance = data->SpinWheelChance - 1;
    if (data->SpinWheelChance <= 0) data->SpinWheelChance = 0;
    if (SpinWheelController* wheel = SpinWheelController::Instance()) wheel->UpdateSpin();
    StartCoroutine("DoSpin", DoSpin(kSpinSeconds, engine::GetRandom().Range(kMinAngle, kMaxAngle)));
}

engine::Task Spin::DoSpin(float time, float angle) {
    engine::AudioSource* sound = thisAdioSource.Get();
    if (sound) {
        if (DataManager* data = DataManager::Instance()) sound->volume = data->GameSoundValue;
        // Scheduled in the past, so it starts at once.
        sound->PlayScheduled(engine::Time().time - 2.0);
    }
    if (engine::Text* label = labelSpinWheelPrize.Get()) label->text.clear();
    IsEnableCircleCollider(true);
    spinning = true;
    engine::Transform& wheel = mTrans ? *mTrans : transform();
    float elapsed = 0;
    const float start = wheel.eulerAngles().z;
    restAngle_ = start + animationCurve.Evaluate(1) * angle;
    restPrize_ = PrizeAt(restAngle_);
    while (elapsed < time) {
        // At the first step the quotient is infinite: the pitch is the curve's value past its end.
        const float pitchAt = elapsed > 0 ? time / elapsed : std::numeric_limits<float>::infinity();
        if (engine::AudioSource* s = thisAdioSource.Get()) s->pitch = animationCurve.Evaluate(pitchAt);
        wheel.SetEulerAngles({0, 0, start + animationCurve.Evaluate(elapsed / time) * angle});
        elapsed += static_cast<float>(engine::Time().deltaTime);
        co_await engine::NextFrame();
    }
    EndSpin();
}

void Spin::EndSpin() {
    if (engine::AudioSource* sound = thisAdioSource.Get()) sound->Stop();
    IsEnableCircleCollider(false);
    spinning = false;
    (mTrans ? *mTrans : transform()).SetEulerAngles({0, 0, restAngle_});
    if (SpinWheelController* wheel = SpinWheelController::Instance()) {
        wheel->CheckForPrize(restPrize_);
        wheel->EarnPrize();
    } else {
        engine::Log::Error("{}: no SpinWheelController to pay the prize", gameObject().Path());
    }
}

void Spin::OnDisable() {
    // Only a deactivation stops the task (a destroyed scene has nothing left to pay into, and a
    // component that is merely disabled keeps turning).
    if (!spinning || IsDestroyed() || gameObject().activeInHierarchy()) return;
    StopCoroutine("DoSpin");
    EndSpin();
}

namespace {

float Degrees(engine::Vector2 v) {
    return std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
}

// Into [0, 360).
float Wrap360(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

Prize Spin::PrizeAt(float wheelAngle) const {
    const engine::Collider2D* pointer = nullptr;
    for (const engine::Collider2D* c : engine::Scenes().FindObjectsOfType<engine::Collider2D>()) {
        if (c->gameObject().CompareTag("Pointer")) pointer = c;
    }
    if (!pointer) {
        engine::Log::Error("{}: no collider tagged Pointer to read the wheel against", gameObject().Path());
        return Prize::EMPTY;
    }
    struct Sector {
        float behind;  // degrees the pointer has to go back along the turn to reach the sector
        Prize prize;
    };
    std::vector<Sector> sectors;
    for (const auto& ref : colliders) {
        const engine::CircleCollider2D* c = ref.Get();
        const PrizeNumber* number = c ? c->GetComponent<PrizeNumber>() : nullptr;
        if (!number) continue;
        // Half a sector's span on, so the sector under the pointer comes first.
        const float past = Degrees(c->offset) + wheelAngle - Degrees(pointer->offset);
        sectors.push_back({Wrap360(past + 180.0f / static_cast<float>(colliders.size())), number->prize});
    }
    std::sort(sectors.begin(), sectors.end(),
              [](const Sector& a, const Sector& b) { return a.behind < b.behind; });
    for (const Sector& sector : sectors) {
        if (Counts(sector.prize)) return sector.prize;
    }
    return Prize::EMPTY;
}

void Spin::IsEnableCircleCollider(bool isEnable) {
    for (const auto& ref : colliders) {
        if (engine::CircleCollider2D* collider = ref.Get()) collider->SetEnabled(isEnable);
    }
}

void Spin::ApplyDelta(float delta) {
    const engine::Vector3 degrees = rotationsPerSecond * (delta * 360.0f);
    engine::Transform& wheel = mTrans ? *mTrans : transform();
    // A Rigidbody2D's angle follows its transform's z rotation, so turning the transform moves the body
    // as well.
    wheel.SetRotation((wheel.rotation() * engine::Quaternion::Euler(degrees)).Normalized());
}

void Spin::Reflect(engine::TypeBuilder<Spin>& t) {
    t.Field("labelSpinWheelPrize", &Spin::labelSpinWheelPrize)
        .Field("animationCurve", &Spin::animationCurve)
        .Field("spinning", &Spin::spinning)
        .Field("rotationsPerSecond", &Spin::rotationsPerSecond)
        .Field("ignoreTimeScale", &Spin::ignoreTimeScale)
        .Field("colliders", &Spin::colliders)
        .Method("OnSpin_Button_Click", &Spin::OnSpin_Button_Click);
}
