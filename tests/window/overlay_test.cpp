/*
 * Exercises the overlay that lies over the game for ads and dialogs: what it lays out, which
 * presses, keys and text it takes, and what input it leaves for the game. Layout turns the ad
 * screen and the open dialog into items and controls; PressControl looks a control up there and
 * presses its centre, and the effect is read back from the SDK objects or from the replies in
 * results. A return of true from Press, Key or Type means the overlay took the input. Frames are
 * run by hand at 60 a second, which drives the simulated ad timing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/PlatformOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "packages/ads_sdk/AdsSdk.h"
#include "packages/dialogs/NativeDialogs.h"

namespace app::window {
namespace {

using pkg::ads_sdk::AdPosition;
using pkg::ads_sdk::AdScreen;
using pkg::ads_sdk::AdSize;
using pkg::ads_sdk::FullScreenKind;
using pkg::dialogs::DialogResult;
using ControlKind = OverlayControl::Kind;

// Returns the first match; an empty label matches any. The pointer points into `layout`, which has
// to outlive it.
const OverlayControl* FindControl(const OverlayLayout& layout, ControlKind kind,
                                  const std::string& label = {}) {
    for (const auto& c : layout.controls)
        if (c.kind == kind && (label.empty() || c.label == label)) return &c;
    return nullptr;
}

engine::Vector2 Centre(const engine::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(OverlayLayout, PlacesWhatIsUpAndOnlyTheTopLayersControls) {
    AdScreen ads;
    ads.banners.push_back({"small", AdSize{320, 50}, AdPosition::BottomLeft});
    ads.banners.push_back({"big", AdSize{200, 170}, AdPosition::TopLeft});
    const OverlayLayout banners = PlatformOverlay::Layout(ads, nullptr, "");
    EXPECT_FALSE(banners.modal);
    ASSERT_EQ(banners.controls.size(), 2u);
    EXPECT_EQ(banners.controls[0].rect, (engine::Rect{0, 0, 320, 50}));  // canvas y counts up
    // The canvas is 720 high with y counted from the bottom, so a banner 170 high at the top
    // starts at 550.
    EXPECT_EQ(banners.controls[1].rect, (engine::Rect{0, 550, 200, 170}));

    // A full-screen ad covers the banners; a dialog covers the ad.
    ads.fullScreen = pkg::ads_sdk::FullScreenOnScreen{FullScreenKind::Rewarded, "video", 3.2, "Skip"};
    const OverlayLayout video = PlatformOverlay::Layout(ads, nullptr, "");
    EXPECT_TRUE(video.modal);
    // The two banners are still in `ads`, yet only the ad's close control is left.
    ASSERT_EQ(video.controls.size(), 1u);
    EXPECT_EQ(video.controls[0].kind, ControlKind::CloseAd);
    auto hasText = [](const OverlayLayout& l, const std::string& text) {
        for (const auto& item : l.items)
            if (item.kind == OverlayItem::Kind::Text && item.text == text) return true;
        return false;
    };
    // The 3.2 seconds left are rounded up to 4.
    EXPECT_TRUE(hasText(video, "Reward in 4 s"));
    EXPECT_TRUE(hasText(video, "Skip"));

    pkg::dialogs::Dialog prompt;
    prompt.kind = pkg::dialogs::DialogKind::PromptBox;
    prompt.message = "Your name?";
    prompt.buttons = {"OK", "Later"};
    const OverlayLayout dialog = PlatformOverlay::Layout(ads, &prompt, "Ann");
    EXPECT_TRUE(dialog.modal);
    // The ad is still up, but its close control is gone; these two are the dialog's buttons.
    ASSERT_EQ(dialog.controls.size(), 2u);
    EXPECT_EQ(dialog.controls[0].label, "OK");
    EXPECT_EQ(dialog.controls[1].label, "Later");
    EXPECT_TRUE(hasText(dialog, "Ann|")) << "the field shows the typed text with its caret";
    EXPECT_TRUE(PlatformOverlay::Layout(AdScreen{}, nullptr, "").items.empty());
}

// A runtime with the simulated ad network (loads 1 s, shows 2 s) and the native dialogs.
class OverlayTest : public ::testing::Test {
  protected:
    OverlayTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        pkg::ads_sdk::AdsConfig config;
        config.loadLatency = 1.0;
        config.showSeconds = 2.0;
        ads = &rt.AddModule(std::make_unique<pkg::ads_sdk::AdsSdk>(rt, config));
        dialogs = &rt.AddModule(std::make_unique<pkg::dialogs::NativeDialogs>(rt));
    }
    ~OverlayTest() override { engine::Log::SetConsoleLevel(engine::LogLevel::Info); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60.0);
    }
    pkg::dialogs::DialogCallback Keep() {
        return [this](const DialogResult& r) { results.push_back(r); };
    }
    // Presses the control of `kind` (and `label`) as the layout places it now.
    bool PressControl(ControlKind kind, const std::string& label = {}) {
        const OverlayLayout layout = overlay.Layout(rt);
        const OverlayControl* control = FindControl(layout, kind, label);
        EXPECT_NE(control, nullptr) << label;
        // The check above only records a failure, so a missing control must still be kept from the
        // dereference here.
        return control && overlay.Press(rt, Centre(control->rect));
    }

    engine::Runtime rt{engine::RuntimeOptions{}};
    pkg::ads_sdk::AdsSdk* ads = nullptr;
    pkg::dialogs::NativeDialogs* dialogs = nullptr;
    PlatformOverlay overlay;
    std::vector<DialogResult> results;
};

TEST_F(OverlayTest, CloseControlSkipsTheVideoThroughTheSdkAndAClickBesideItDoesNothing) {
    auto video = ads->CreateRewardedAd("video");
    std::vector<std::string> events;
    video->onUserEarnedReward.Subscribe([&](const pkg::ads_sdk::Reward&) { events.push_back("reward"); });
    video->onAdClosed.Subscribe([&] { events.push_back("closed"); });
    video->LoadAd({});
    // 61 frames are just over a second, enough for the load latency of 1.0.
    Frames(61);
    video->Show();
    // Only a few frames run before the close, far short of the two seconds the video shows, so it
    // cannot end by itself.
    Frames(2);
    ASSERT_TRUE(ads->Screen().fullScreen);

    EXPECT_TRUE(overlay.Press(rt, {640, 100})) << "the ad covers the game: the press is taken";
    Frames(2);
    EXPECT_TRUE(ads->Screen().fullScreen) << "only the close control closes it";

    EXPECT_TRUE(PressControl(ControlKind::CloseAd));
    Frames(2);
    EXPECT_FALSE(ads->Screen().fullScreen);
    EXPECT_EQ(events, std::vector<std::string>{"closed"}) << "a skipped video earns nothing";
    EXPECT_FALSE(overlay.Press(rt, {640, 100})) << "nothing is up: the press is the game's";
}

TEST_F(OverlayTest, PressingABannerOpensItsAdPage) {
    auto banner = ads->CreateBannerView("small", AdSize{320, 50}, AdPosition::BottomLeft);
    banner->LoadAd({});
    Frames(61);
    ASSERT_EQ(ads->Screen().banners.size(), 1u);
    // The banner covers x 0 to 320 and y 0 to 50: this point is outside, (10, 10) inside.
    EXPECT_FALSE(overlay.Press(rt, {640, 360})) << "beside a banner the game gets the press";
    EXPECT_TRUE(overlay.Press(rt, {10, 10}));
    Frames(2);
    ASSERT_TRUE(ads->Screen().fullScreen);
    EXPECT_EQ(ads->Screen().fullScreen->kind, FullScreenKind::BannerLanding);
}

TEST_F(OverlayTest, DialogButtonsReplyAndTheBoxCoversTheGame) {
    dialogs->ShowMessageBox("Rate us", "Do you like this game?", {"Yes", "No"}, false, Keep());
    overlay.Sync(rt);
    EXPECT_TRUE(overlay.Press(rt, {5, 5})) << "beside the box: taken, answers nothing";
    // Escape is taken even though it changes nothing, so it does not reach the game either.
    EXPECT_TRUE(overlay.Key(rt, OverlayKey::Escape));
    EXPECT_TRUE(results.empty()) << "a dialog that is not cancellable stays up";
    ASSERT_NE(dialogs->Open(), nullptr);

    EXPECT_TRUE(PressControl(ControlKind::DialogButton, "No"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].button, "No");
    EXPECT_EQ(results[0].buttonIndex, 1);
    EXPECT_EQ(dialogs->Open(), nullptr);
}

TEST_F(OverlayTest, TypedTextReachesThePromptReplyAndEachPromptStartsFresh) {
    // Answering the first prompt opens an identical one, as a retry would.
    dialogs->ShowPromptBox(
        "", "Your suggestion?", "Hi", {"Send", "Cancel"}, true, [this](const DialogResult& r) {
            // Recorded before the test of the size, so the size is 1 only on the first reply. The
            // second prompt gets the plain Keep callback and opens no further one.
            results.push_back(r);
            if (results.size() == 1)
                dialogs->ShowPromptBox("", "Your suggestion?", "Hi", {"Send", "Cancel"}, true, Keep());
        });
    overlay.Sync(rt);
    ASSERT_TRUE(overlay.PromptOpen());
    EXPECT_EQ(overlay.PromptText(), "Hi");
    EXPECT_TRUE(overlay.Type(rt, " th\xC3\xA9"));  // "é": two bytes, one character
    // Has to remove both bytes of the é, leaving "Hi th", which "ere" completes to "Hi there".
    // Removing one byte would leave half a character in the reply.
    EXPECT_TRUE(overlay.Key(rt, OverlayKey::Backspace));
    EXPECT_TRUE(overlay.Type(rt, "ere"));
    EXPECT_TRUE(overlay.Key(rt, OverlayKey::Enter));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].button, "Send") << "Enter presses the first button";
    EXPECT_EQ(results[0].text, "Hi there");

    // The new prompt opened inside the first one's reply with the same title, message and text, so
    // comparing contents cannot tell the two apart; the overlay has to notice the change without a
    // further Sync here.
    EXPECT_TRUE(overlay.PromptOpen());
    EXPECT_EQ(overlay.PromptText(), "Hi") << "the next prompt does not inherit the typed text";
    EXPECT_TRUE(overlay.Type(rt, "!"));
    EXPECT_TRUE(PressControl(ControlKind::DialogButton, "Cancel"));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].button, "Cancel");
    EXPECT_EQ(results[1].text, "Hi!");

    dialogs->ShowPromptBox("", "Again?", "", {"Send"}, true, Keep());
    // This prompt is cancellable, unlike the message box above, so Escape closes it and still
    // sends a reply.
    EXPECT_TRUE(overlay.Key(rt, OverlayKey::Escape));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[2].dismissed);
    EXPECT_FALSE(overlay.PromptOpen());
    EXPECT_FALSE(overlay.Type(rt, "x")) << "with no prompt up typed text is not taken";
    EXPECT_FALSE(overlay.Key(rt, OverlayKey::Enter));
}

TEST_F(OverlayTest, GameSeesNoInputWhileModalNorAPressTheOverlayTookUntilReleased) {
    engine::InputFrame held;
    held.pointerHeld = {true, false};
    held.buttonsHeld = {"Fire"};
    held.axes = {{"Horizontal", 1.0f}};

    dialogs->ShowMessageBox("", "Quit?", {"Yes"}, false, Keep());
    // A copy each time, because Filter edits the frame in place and held has to stay as it was.
    engine::InputFrame input = held;
    overlay.Filter(rt, input);
    EXPECT_FALSE(input.pointerHeld[0]);
    EXPECT_TRUE(input.buttonsHeld.empty());
    EXPECT_TRUE(input.axes.empty());

    // The press answers the dialog; the button is still down in the frames after.
    ASSERT_TRUE(PressControl(ControlKind::DialogButton, "Yes"));
    input = held;
    // Keys come back at once, but the pointer is held back until a frame with it up has been
    // filtered.
    overlay.Filter(rt, input);
    EXPECT_FALSE(input.pointerHeld[0]) << "the press was the dialog's, not the game's";
    EXPECT_EQ(input.buttonsHeld.size(), 1u) << "with nothing up, keys are the game's again";

    engine::InputFrame released;
    // This frame without the button down marks the end of the press; without it the next held
    // frame would still count as the dialog's.
    overlay.Filter(rt, released);
    input = held;
    overlay.Filter(rt, input);
    EXPECT_TRUE(input.pointerHeld[0]) << "a new press after the release is the game's";
}

}  // namespace
}  // namespace app::window
