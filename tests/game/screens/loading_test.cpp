// Scene loading behind the loading screen (its 1.4 s wait, the held activation, the additive mode and
// the percentage), the boot scene's loader, and the blinking messages of TextFlicker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/media/AudioListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/LoadingController.h"
#include "game/screens/LoadingScreenManager.h"
#include "game/screens/PlayTweenLoading.h"
#include "game/screens/TextFlicker.h"
#include "game/screens/support/ScreenFixture.h"

namespace {

using screentest::GameObject;
using State = GameManager::State;

// The scenes come from the tests' own fixture folder under CELLBLOCK_SOURCE_DIR, so changes to the
// shipped scenes leave these tests alone.
std::filesystem::path ScreenScenes() {
    return std::filesystem::path(CELLBLOCK_SOURCE_DIR) / "tests/game/screens/fixtures/scenes";
}

class LoadingTest : public screentest::ScreenFixture {
  protected:
    // Position of "Target" in the build list set by the constructor: Start is 0, Target 1,
    // MainMenu 2. Reordering that list means changing this number and the literal 2 in the
    // loading-scene test.
    static constexpr int kTarget = 1;

    LoadingTest() { rt().Scenes().SetBuildList(ScreenScenes(), {"Start", "Target", "MainMenu"}); }

    // The menu with a loading panel carrying both loading components, as the menu scene has them.
    void BuildLoadingPanel() {
        BuildMenu();
        GameObject& panel = Panel("Loading_Screen");
        controller = &panel.AddComponent<LoadingController>();
        loader = &panel.AddComponent<LoadingScreenManager>();
        // Starts disabled, so that one test can see the controller enable it and another can see
        // that a disabled manager stays idle.
        loader->SetEnabled(false);
        loader->sceneToLoad = kTarget;
        // Fill per second: at 2 the bar gains 2/60, about 0.033, per frame and is full after about
        // half a second.
        loader->fillSpeed = 2;
        overlay = &Child(panel, "Fade_Overlay").AddComponent<engine::Image>();
        // Inactive from the outset, so an active overlay later proves that the load switched it
        // on.
        overlay->gameObject().SetActive(false);
        doneIcon = &Child(panel, "Done_Icon").AddComponent<engine::Image>();
        bar = &Child(panel, "Bar").AddComponent<engine::Image>();
        bar->type = engine::ImageType::Filled;
        status = &Child(panel, "Status").AddComponent<engine::Text>();
        percent = &Child(panel, "Percent").AddComponent<engine::Text>();
        loader->fadeOverlay = overlay;
        loader->loadingDoneIcon = doneIcon;
        loader->progressBar = bar;
        loader->loadingText = status;
        loader->loadingCountText = percent;
        Rebuild();
    }

    // What LoadingController does once its wait is over, on the shown panel.
    void StartLoad() {
        // Goes to the manager directly, which spares the tests the 1.4 s wait and the
        // interstitial. Panel and component are both switched on before the load is requested.
        loader->gameObject().SetActive(true);
        loader->SetEnabled(true);
        loader->loadsceneAsy();
    }

    double Now() { return rt().Time().time; }
    // Looks the scene up by name, active or not: false while activation is held, but true in
    // additive mode even though the menu is still there.
    bool TargetLoaded() { return rt().Scenes().GetSceneByName("Target") != nullptr; }
    // Runs frames until `done` holds, at most `limit` seconds; false when it never did.
    template <class F>
    bool RunUntil(F done, double limit = 5) {
        const double end = Now() + limit;
        while (!done()) {
            // The condition is tested before the limit, so one that already holds costs no frame
            // and one met by the last frame still counts.
            if (Now() > end) return false;
            Frames(1);
        }
        return true;
    }

    // Null until BuildLoadingPanel has run. The components belong to their game objects, and a
    // single load takes the menu away, so the tests read through these pointers before Target
    // arrives.
    LoadingController* controller = nullptr;
    LoadingScreenManager* loader = nullptr;
    engine::Image* overlay = nullptr;
    engine::Image* doneIcon = nullptr;
    engine::Image* bar = nullptr;
    engine::Text* status = nullptr;
    engine::Text* percent = nullptr;
};

// 0.5 and 42.5 tell the rounding apart: half-to-even would give "00" and "42" instead of "01" and
// "43". 99.5 and 100 show that two digits are a minimum, not a fixed width.
TEST(LoadingPercent, AtLeastTwoDigitsRoundedHalfAwayFromZero) {
    const std::pair<double, const char*> cases[] = {{0, "00"},    {0.4, "00"},   {0.5, "01"}, {5, "05"},
                                                    {42.5, "43"}, {99.5, "100"}, {100, "100"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatLoadingPercent(value), text) << value;
}

// The whole trip from the entry of the loading screen: 1.4 s, the interstitial, the load; the scene is
// ready at once but only replaces the menu once the pause and the fade-out (0.5 s) have passed.
TEST_F(LoadingTest, LoadingBeginsAfterOnePointFourSecondsAndTheSceneWaitsForTheFadeOut) {
    BuildLoadingPanel();
    const double entered = Now();
    manager->ChangeState(State::LOADING);

    // The list is checked for emptiness first because back() on an empty vector is undefined.
    ASSERT_TRUE(RunUntil([&] { return !AdsCalls().empty() && AdsCalls().back() == "ShowFullScreenAds"; }));
    EXPECT_NEAR(Now() - entered, 1.4, 1.0 / 60 + 1e-9);
    // The check above also accepts a call one frame early; this one rules that out. Together they
    // allow 1.4 to about 1.417 s, the first frame at or after the wait.
    EXPECT_GE(Now() - entered, 1.4 - 1e-9);
    EXPECT_TRUE(loader->enabled()) << "the controller hands over to its manager";
    EXPECT_TRUE(overlay->gameObject().activeSelf()) << "the fade overlay covers the screen";
    EXPECT_FALSE(doneIcon->gameObject().activeSelf());
    EXPECT_EQ(status->text, "LOADING...");
    EXPECT_EQ(bar->fillAmount(), 0.0f);

    // Loading counts as done while the operation still holds the scene back, so this point comes
    // well before Target exists.
    ASSERT_TRUE(RunUntil([&] { return loader->IsDoneLoading(); }));
    const double ended = Now();
    EXPECT_TRUE(doneIcon->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(loader->Operation()->Progress(), 0.9f) << "held at 0.9 while activation waits";
    EXPECT_FALSE(TargetLoaded());

    ASSERT_TRUE(RunUntil([&] { return TargetLoaded(); }));
    // The tolerance is far below one frame, so the swap must fall exactly 30 frames of 1/60 s
    // after loading ended.
    EXPECT_NEAR(Now() - ended, 0.5, 1e-6) << "waitOnLoadEnd + fadeDuration after loading ended";
    EXPECT_EQ(rt().Scenes().GetActiveScene()->name(), "Target");
    EXPECT_EQ(rt().Scenes().GetSceneByName("MainMenu"), nullptr) << "a single load replaces the menu";
}

TEST_F(LoadingTest, OverlayFadesOutAsLoadingBeginsAndBackInBeforeTheNewScene) {
    BuildLoadingPanel();
    StartLoad();
    Frames(1);  // the task's first frame wait; the fade starts now
    ASSERT_TRUE(RunUntil([&] { return loader->IsDoneLoading(); }));
    // At 0.25 s the first fade is complete and the pause is just ending, so the alpha is read at
    // its lowest, before the second fade has moved it.
    Seconds(0.25);
    EXPECT_NEAR(overlay->FadeAlpha(), 0.0f, 1e-6) << "faded out over fadeDuration";
    // Now 0.45 s after loading ended. The fade back in began at 0.25 s and lasts 0.25 s, so the
    // alpha is near 0.2 / 0.25 = 0.8.
    Seconds(0.2);
    EXPECT_TRUE(overlay->IsFading()) << "fading back in after the pause";
    EXPECT_NEAR(overlay->FadeAlpha(), 0.8f, 0.05f);
    EXPECT_FALSE(TargetLoaded()) << "not before the fade has ended";
    ASSERT_TRUE(RunUntil([&] { return TargetLoaded(); }));
}

TEST_F(LoadingTest, AdditiveLoadSilencesTheListenerWhenLoadingEndsAndUnloadsTheOldScene) {
    BuildLoadingPanel();
    auto& listener = scene->CreateObject("Listener").AddComponent<engine::AudioListener>();
    loader->loadSceneMode = engine::LoadSceneMode::Additive;
    loader->audioListener = &listener;
    StartLoad();

    ASSERT_TRUE(RunUntil([&] { return loader->IsDoneLoading(); }));
    const double ended = Now();
    EXPECT_FALSE(listener.enabled()) << "as soon as loading has ended, before the pause";
    // Unlike a single load, the additive one does not hold the scene back: Target is in as soon as
    // loading ends, and both scenes exist side by side until the menu is unloaded.
    EXPECT_TRUE(TargetLoaded());
    EXPECT_NE(rt().Scenes().GetSceneByName("MainMenu"), nullptr);

    // Here the 0.5 s of pause and fade delay the unloading of the old scene, not the arrival of
    // the new one.
    ASSERT_TRUE(RunUntil([&] { return rt().Scenes().GetSceneByName("MainMenu") == nullptr; }));
    EXPECT_NEAR(Now() - ended, 0.5, 1e-6);
    EXPECT_TRUE(TargetLoaded());
}

// The bar stands still while loading and fills afterwards; the percentage reads "00" while the fill is
// below 0.005 and "100" once it is full.
TEST_F(LoadingTest, PercentageStartsAtDoubleZeroAndEndsAtHundred) {
    BuildLoadingPanel();
    loader->fillSpeed = 0.25f;  // 0.0042 per frame of 1/60 s
    // Keeps the menu, and with it the bar and the text, in place for the 4.1 s below; the usual
    // 0.5 s would end long before the bar is full.
    loader->waitOnLoadEnd = 10;
    // Emptied so that the check after loading can tell "never written" from "00".
    percent->text = "";
    StartLoad();
    ASSERT_TRUE(RunUntil([&] { return loader->IsDoneLoading(); }));
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "no fill while the scene was loading";
    EXPECT_EQ(percent->text, "");
    // One step fills 0.25 / 60 = 0.0042, which is 0.42 percent and rounds to "00". A second step
    // would make 0.83 percent and read "01", so exactly one frame is run.
    Frames(1);
    EXPECT_LT(bar->fillAmount(), 0.005f);
    EXPECT_GT(bar->fillAmount(), 0.0f);
    EXPECT_EQ(percent->text, "00");
    // Filling from empty takes 1 / 0.25 = 4 s; the extra 0.1 s shows that the fill stops at
    // exactly 1.
    Seconds(4.1);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(percent->text, "100");
}

TEST_F(LoadingTest, ABuildIndexOutsideTheListLoadsNothing) {
    BuildLoadingPanel();
    // Written straight to the field, past the check in LoadScene, so the load itself has to refuse
    // it. The valid indices here are 0 to 2.
    loader->sceneToLoad = 42;
    StartLoad();
    Frames(3);
    EXPECT_EQ(loader->Operation(), nullptr);
    EXPECT_FALSE(Logged("error").empty());
    EXPECT_EQ(rt().Scenes().GetActiveScene()->name(), "MainMenu") << "the loading screen stays";

    // Drops the errors of the first refusal, so that the count of one below belongs to
    // LoadScene(-1) alone.
    ClearRecords();
    loader->LoadScene(-1);
    Frames(1);
    EXPECT_EQ(loader->sceneToLoad, 42) << "refused, so nothing remembered";
    EXPECT_EQ(Logged("error").size(), 1u);
    EXPECT_EQ(rt().Scenes().GetActiveScene()->name(), "MainMenu");
}

// LoadScene goes to the scene holding a loading screen directly, remembering where to go after it.
TEST_F(LoadingTest, LoadSceneGoesToTheLoadingSceneFirstAtHighPriority) {
    BuildLoadingPanel();
    // Index 2 is MainMenu, which stands in for the scene with the loading screen; kTarget is
    // merely remembered.
    loader->loadingSceneIndex = 2;
    loader->LoadScene(kTarget);
    EXPECT_EQ(loader->sceneToLoad, kTarget);
    EXPECT_EQ(rt().Scenes().backgroundLoadingPriority, engine::ThreadPriority::High);
    Frames(1);
    EXPECT_EQ(rt().Scenes().GetActiveScene()->buildIndex(), 2);
}

TEST_F(LoadingTest, ManagerSetToLoadFromStartLoadsWhenFirstEnabled) {
    BuildLoadingPanel();
    loader->isFromStart = true;
    // The object is active but the component is not. Two frames without an operation show that it
    // is enabling the manager that sets off the load.
    loader->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(loader->Operation(), nullptr) << "a disabled manager does not start";
    loader->SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return TargetLoaded(); }));
}

TEST_F(LoadingTest, BootLoaderLoadsTheMenuSceneAndShowsTheProgressAtTheStart) {
    engine::Scene& boot = NewScene("Start");
    auto& bar = boot.CreateObject("Bar").AddComponent<engine::Slider>();
    // A value the load would not produce at its start, so reading 0 afterwards proves that the
    // loader wrote to the slider.
    bar.SetValueWithoutNotify(0.7f);
    boot.CreateObject("Loader").AddComponent<PlayTweenLoading>().loadingBar = &bar;
    Frames(1);
    EXPECT_EQ(bar.value(), 0.0f) << "the load's progress as it started";
    ASSERT_TRUE(RunUntil([&] { return rt().Scenes().GetSceneByName("MainMenu") != nullptr; }, 1));
    EXPECT_EQ(rt().Scenes().GetActiveScene()->name(), "MainMenu");
}

// Needs no menu or game states: a label with a text and a flicker on its child are enough.
class TextFlickerTest : public gametest::GameFixture {
  protected:
    TextFlickerTest() {
        engine::Scene& s = NewScene("Menu");
        GameObject& label = s.CreateObject("Label");
        text = &label.AddComponent<engine::Text>();
        // Three different channels, so a blink that touched more than the alpha would show.
        text->color = {0.2f, 0.4f, 0.6f, 1};
        flicker = &label.AddChild(std::make_unique<GameObject>("Flicker")).AddComponent<TextFlicker>();
        // Lets the flicker find its text before a test starts a blink.
        Frames(1);
    }

    // The text's alpha each frame until the blink ends (at most `limit` frames).
    std::vector<float> Blink(int limit = 1000) {
        std::vector<float> alphas;
        // A sample is taken after each frame, so the last one belongs to the frame in which the
        // blink stopped. At the limit isBlink is still true, which the caller can check.
        while (flicker->isBlink && static_cast<int>(alphas.size()) < limit) {
            Frames(1);
            alphas.push_back(text->color.a);
        }
        return alphas;
    }
    // How many times the alpha turned around, counting the fade each run of equal direction makes.
    static std::vector<int> Fades(const std::vector<float>& alphas) {
        std::vector<int> dirs;
        // Starts at the second sample, so no samples or a single one give an empty result. Equal
        // neighbours are skipped: 0, 0.5, 1, 1, 0.5, 0 gives {1, -1}.
        for (std::size_t i = 1; i < alphas.size(); ++i) {
            const int d = alphas[i] > alphas[i - 1] ? 1 : alphas[i] < alphas[i - 1] ? -1 : 0;
            if (d != 0 && (dirs.empty() || dirs.back() != d)) dirs.push_back(d);
        }
        return dirs;
    }

    engine::Text* text = nullptr;
    TextFlicker* flicker = nullptr;
};

TEST_F(TextFlickerTest, ABlinkFadesInOutAndInThenLeavesTheTextInvisible) {
    EXPECT_EQ(flicker->blinkingText.Get(), text) << "found on the parent";
    flicker->StartBlinking("No More Coins");
    EXPECT_EQ(text->text, "No More Coins");
    std::vector<float> alphas = Blink();
    ASSERT_FALSE(flicker->isBlink) << "the blink ends by itself";
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas.back(), 0.0f) << "the text vanishes as the blink stops";
    // The closing jump to 0 is no fade; left in, it would add a fourth direction, -1.
    alphas.pop_back();
    EXPECT_EQ(Fades(alphas), (std::vector<int>{1, -1, 1}));
    EXPECT_FLOAT_EQ(alphas.back(), 1.0f) << "the last fade ended opaque";
    EXPECT_GT(alphas.size(), 290u) << "about 100 frames per fade";
    EXPECT_LT(alphas.size(), 320u);
    EXPECT_EQ(text->color.a, 0.0f);
    EXPECT_EQ(text->color, (engine::Color{0.2f, 0.4f, 0.6f, 0})) << "the colour itself stays";
}

TEST_F(TextFlickerTest, AMessageDuringABlinkIsIgnoredAndTheNextBlinkRunsTheOtherWay) {
    // A twin label blinking undisturbed shows how the first blink should run.
    GameObject& twinLabel = rt().Scenes().GetActiveScene()->CreateObject("Twin");
    twinLabel.AddComponent<engine::Text>();
    auto& twin = twinLabel.AddComponent<TextFlicker>();
    Frames(1);
    flicker->StartBlinking("Purchase Success");
    twin.StartBlinking("Purchase Success");
    // About a tenth of the first fade, so the second message arrives in the middle of a blink.
    Frames(10);
    flicker->StartBlinking("No More Coins");
    EXPECT_EQ(text->text, "Purchase Success");
    while (flicker->isBlink || twin.isBlink) {
        ASSERT_EQ(flicker->isBlink, twin.isBlink) << "the first blink runs on unchanged";
        // Exact comparison is right here: both flickers started in the same frame and take the
        // same steps.
        ASSERT_EQ(flicker->blinkProgress, twin.blinkProgress);
        Frames(1);
    }

    flicker->StartBlinking("Unlocked");
    EXPECT_EQ(text->text, "Unlocked");
    // Sampling starts one frame into the new blink, so the 0 left by the previous stop is not in
    // the list and cannot pass for a rise.
    const std::vector<int> fades = Fades(Blink());
    ASSERT_FALSE(fades.empty());
    EXPECT_EQ(fades.front(), -1) << "carries on from the previous blink's end, fading out first";
}

TEST_F(TextFlickerTest, StopBlinkingEndsItAtOnce) {
    flicker->StartBlinking("Unlocked");
    // Halfway through the first fade of about 100 frames, so the 0 below comes from the stop and
    // not from the fade.
    Frames(50);
    flicker->StopBlinking();
    EXPECT_FALSE(flicker->isBlink);
    EXPECT_EQ(text->color.a, 0.0f);
    Frames(5);
    EXPECT_EQ(text->color.a, 0.0f);
}

}  // namespace
