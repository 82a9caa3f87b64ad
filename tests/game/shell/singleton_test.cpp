/*
 * Checks how a Singleton type registers, using AdsManager. Instance returns the registered
 * component, adopts one placed in a scene, or creates an object for it. A later duplicate removes
 * itself, and quitting drops the registration so another can take over. The recorded InitAds calls
 * show that start-up ran once.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/support/GameFixture.h"

namespace {

std::size_t CountObjectsNamed(engine::Runtime& rt, const std::string& name) {
    std::size_t n = 0;
    for (engine::Scene* scene : rt.Scenes().LoadedScenes()) {
        // Only root objects count, and destroyed ones still in the list are skipped; the condition
        // adds 0 or 1.
        for (const auto& root : scene->rootObjects()) n += !root->IsDestroyed() && root->name() == name;
    }
    return n;
}

class SingletonTest : public gametest::GameFixture {};

TEST_F(SingletonTest, InstanceCreatesOneObjectNamedAfterTheTypeThenReturnsIt) {
    NewScene("Menu");
    AdsManager* first = AdsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "AdsManager");
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(CountObjectsNamed(rt(), "AdsManager"), 1u);
    EXPECT_EQ(AdsManagerCalls(), (std::vector<std::string>{"InitAds"})) << "creation runs its start-up once";
}

TEST_F(SingletonTest, InstanceFindsOneInTheScenesAndADuplicateDestroysItself) {
    engine::Scene& scene = NewScene("Menu");
    auto& placed = scene.CreateObject("Ads").AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), &placed);

    engine::Scene& later = NewScene("Later");
    // This one must not run InitAds, so the recorded list still has a single entry below.
    later.CreateObject("Ads again").AddComponent<AdsManager>();
    Frames(1);
    EXPECT_EQ(later.rootObjects().size(), 0u);
    EXPECT_EQ(AdsManager::Instance(), &placed);
    EXPECT_EQ(AdsManagerCalls(), (std::vector<std::string>{"InitAds"})) << "the duplicate started nothing";
    EXPECT_EQ(placed.gameObject().scene(), &rt().Scenes().SurvivingScene()) << "it survives scene loads";
}

TEST_F(SingletonTest, QuitClearsTheRegistration) {
    NewScene("Menu");
    AdsManager::Instance();
    // The frame after the request lets the quit take effect before a new component is added.
    rt().Quit();
    Frames(1);
    // With the registration gone, a new one registers itself instead of destroying itself.
    auto& next = NewScene("Later").CreateObject("Ads").AddComponent<AdsManager>();
    Frames(1);
    EXPECT_FALSE(next.IsDestroyed());
    EXPECT_EQ(AdsManager::Instance(), &next);
}

}  // namespace
