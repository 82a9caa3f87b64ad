// A game controller (SDL's virtual joystick, seen by the window as a plugged-in controller): the pad's
// arrows walk the menus' focus and A presses, and step a focused slider; in a level the left stick
// walks the player, A only interacts, and the give-up question answers the pad as a menu does.
#include "window/play/WindowPlay.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRouter.h"

namespace app::window::test {
namespace {

class PadPlay : public WindowPlay {
  protected:
    void SetUp() override {
        WindowPlay::SetUp();
        if (HasFatalFailure()) return;
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        Frame();  // the window hears of the new controller
    }
    void TearDown() override {
        if (pad) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
            SDL_JoystickClose(pad);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        WindowPlay::TearDown();
    }

    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Tap(SDL_GameControllerButton button) {
        Button(button, true);
        Frame();
        Button(button, false);
        Frame();
    }
    void Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y, engine::Vector3 direction) {
        // SDL's stick y points down the screen, the ground's z up it.
        SDL_JoystickSetVirtualAxis(pad, x, static_cast<Sint16>(std::lround(direction.x * 32767)));
        SDL_JoystickSetVirtualAxis(pad, y, static_cast<Sint16>(std::lround(-direction.z * 32767)));
    }
    void SteerWithSticks(engine::Vector3 direction, bool run) {
        Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, direction);
        Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, direction);
        Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, run);
    }

    // Walks the focus to the widget at `path` with the pad's arrows, then `press`es (A by default).
    void PadPress(const std::string& path, std::function<void()> press = {}) {
        if (!press) press = [this] { Tap(SDL_CONTROLLER_BUTTON_A); };
        PressThroughFocus(
            path,
            [this](int dx, int dy) {
                Tap(dx > 0   ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                    : dx < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                    : dy > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP
                             : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            },
            press);
    }

    // From the main menu into the first mission's level, its objectives closed: all with the pad.
    void PlayFirstMission() {
        CloseFullScreenAd();  // the platform's ad answers the mouse only
        PadPress("UGUI Root/MAin_Menu_Screen/Play");
        PadPress("UGUI Root/Level_Screen/Missions/Mission_1/Button");
        PadPress("UGUI Root/Character_Selection_Screen/Play");
        ASSERT_TRUE(RunUntil([&] { return Pressable("UGUI Root/ObjectivePanel/PlayButton"); }, 40));
        CloseFullScreenAd();
        PadPress("UGUI Root/ObjectivePanel/PlayButton");
        Wait(3.5);
    }
    engine::Selectable* Focused() { return host.runtime().Get<engine::UiRouter>().Focused(); }
    double TimeScale() { return host.runtime().Time().timeScale; }

    SDL_Joystick* pad = nullptr;
};

TEST_F(PadPlay, WalksTheMenusAndPicksUpTheCellKeyWhileTheArrowsAndAPressNoHudButton) {
    PlayFirstMission();
    if (HasFatalFailure()) return;
    EXPECT_NE(HintText().find("Left stick moves"), std::string::npos)
        << "the controller's hints: " << HintText();
    // On the way the player taps each of the pad's arrows, then A, as one looking for the key might.
    constexpr SDL_GameControllerButton kArrows[] = {
        SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT};
    int frame = 0;
    std::string strayed;  // the first focus or panel the taps brought up
    auto sticks = [&](engine::Vector3 direction, bool run) {
        SteerWithSticks(direction, run);
        const int beat = frame++ % 12;
        Button(kArrows[(frame / 12) % 4], beat == 0);
        Button(SDL_CONTROLLER_BUTTON_A, beat == 6);
        if (!strayed.empty()) return;
        if (engine::Selectable* focused = Focused()) strayed = "the focus on " + focused->gameObject().Path();
        if (TimeScale() != 1) strayed = "a panel holding the level still";
    };
    ASSERT_TRUE(WalkTo("Pickups/CellKeyA/Key", sticks));
    Wait(0.1);
    EXPECT_TRUE(Active("UGUI Root/SuccessBanner")) << "the key's objective did not complete";
    EXPECT_EQ(strayed, "") << "the pad's arrows and A brought up a HUD button's doing";
    EXPECT_TRUE(Active("Pickups")) << "A left the stage";
}

TEST_F(PadPlay, AnswersTheGiveUpQuestion) {
    PlayFirstMission();
    if (HasFatalFailure()) return;
    ClickButton("UGUI Root/HUD/GiveUpButton");
    PadPress("UGUI Root/HUD/GiveUpConfirm/Box/KeepPlaying");
    Frame();
    EXPECT_FALSE(Active("UGUI Root/HUD/GiveUpConfirm"));
    EXPECT_EQ(TimeScale(), 1) << "keep playing runs the level on";

    ClickButton("UGUI Root/HUD/GiveUpButton");
    PadPress("UGUI Root/HUD/GiveUpConfirm/Box/GiveUp");
    EXPECT_TRUE(RunUntil([&] { return Active("UGUI Root/GameOver_Screen") != nullptr; }, 20))
        << "giving up did not end the stage";
}

TEST_F(PadPlay, LeftAndRightStepAFocusedVolumeSlider) {
    CloseFullScreenAd();
    PadPress("UGUI Root/MAin_Menu_Screen/Settings");
    const std::string path = "UGUI Root/Setting_Screen/Volume/Music_Slider";
    PadPress(path, [] {});  // only focused
    if (HasFatalFailure()) return;
    auto* music = Active(path)->GetComponent<engine::Slider>();
    const float start = music->value();
    ASSERT_GE(start, 0.3f) << "the test steps the music down three times";
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_NEAR(music->value(), start - 0.1f, 1e-4f) << "the pad's arrow";
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    Frame();
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frame();
    EXPECT_NEAR(music->value(), start - 0.2f, 1e-4f) << "the left stick";
    TapKey(SDL_SCANCODE_LEFT);
    EXPECT_NEAR(music->value(), start - 0.3f, 1e-4f) << "the arrow key";
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_NEAR(music->value(), start - 0.2f, 1e-4f);
    EXPECT_EQ(Focused(), &static_cast<engine::Selectable&>(*music))
        << "stepping keeps the focus on the slider";
}

}  // namespace
}  // namespace app::window::test
