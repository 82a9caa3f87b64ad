/*
 * Checks an animator's named parameters: that a name keeps the kind it was first set with, and how
 * long a trigger stays set. Some checks call the animator directly; the end-of-frame case steps
 * whole frames with a Driver on the same object, which records what it saw.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/media/Animator.h"
#include "engine/media/InstallMedia.h"

namespace {

// Sets a trigger in its Update and looks at it in LateUpdate, as character code does.
class Driver : public engine::Component {
  public:
    // Not owned, and must be set before a frame runs: LateUpdate uses it even when fire is false.
    engine::Animator* animator = nullptr;
    bool fire = false;
    bool seenInLateUpdate = false;
    void Update() override {
        if (fire) animator->SetTrigger("Shoot");
    }
    void LateUpdate() override { seenInLateUpdate = animator->GetTrigger("Shoot"); }
};

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::InstallMedia(rt); }
    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::GameObject& hero = rt.Scenes().CreateScene("Test").CreateObject("Hero");
    engine::Animator& animator = hero.AddComponent<engine::Animator>();
};

TEST_F(AnimatorTest, ParametersKeepTheirKind) {
    animator.SetBool("isIdle", true);
    animator.SetInteger("GunType", 1);
    animator.SetFloat("Speed", 2.5f);
    EXPECT_TRUE(animator.GetBool("isIdle"));
    EXPECT_EQ(animator.GetInteger("GunType"), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_FALSE(animator.GetBool("never set"));

    animator.SetInteger("isIdle", 7);  // refused: isIdle is a bool
    EXPECT_TRUE(animator.GetBool("isIdle"));
    // Reading a bool as an integer gives 0, neither the stored value nor the refused 7.
    EXPECT_EQ(animator.GetInteger("isIdle"), 0);
    animator.SetBool("GunType", false);
    EXPECT_EQ(animator.GetInteger("GunType"), 1);
}

TEST_F(AnimatorTest, TriggerLastsUntilConsumedOrTheFrameEnds) {
    animator.SetTrigger("Jump");
    EXPECT_TRUE(animator.GetTrigger("Jump"));
    EXPECT_TRUE(animator.ConsumeTrigger("Jump"));
    EXPECT_FALSE(animator.ConsumeTrigger("Jump")) << "consumed once";

    animator.SetTrigger("Jump");
    animator.ResetTrigger("Jump");
    EXPECT_FALSE(animator.GetTrigger("Jump"));

    auto& driver = hero.AddComponent<Driver>();
    driver.animator = &animator;
    driver.fire = true;
    rt.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(driver.seenInLateUpdate) << "set in Update, still set in LateUpdate";
    EXPECT_FALSE(animator.GetTrigger("Shoot")) << "cleared at the end of the frame";
    // With nothing setting the trigger, a second frame shows that the first one's trigger did not
    // carry over.
    driver.fire = false;
    rt.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(driver.seenInLateUpdate);
}

}  // namespace
