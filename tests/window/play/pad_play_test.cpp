// A game controller (SDL's virtual joystick, seen by the window as a plugged-in controller): the pad's
// arrows walk the menus' focus and A presses, the left stick walks the player to the cell key.
#include "window/play/WindowPlay.h"

#include <cmath>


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

    void PadPress(const std::string& path) {
        PressThroughFocus(
            path,
            [this](int dx, int dy) {
                Tap(dx > 0   ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                    : dx < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                    : dy > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP
                             : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            },
            [this] { Tap(SDL_CONTROLLER_BUTTON_A); });
    }

    SDL_Joystick* pad = nullptr;
};

TEST_F(PadPlay, WalksTheMenusAndPicksUpTheCellKey) {
    CloseFullScreenAd();  // the platform's ad answers the mouse only
    PadPress("UGUI Root/MAin_Menu_Screen/Play");
    PadPress("UGUI Root/Level_Screen/Missions/Mission_1/Button");
    PadPress("UGUI Root/Character_Selection_Screen/Play");
    ASSERT_TRUE(RunUntil([&] { return Pressable("UGUI Root/ObjectivePanel/PlayButton"); }, 40));
    CloseFullScreenAd();
    PadPress("UGUI Root/ObjectivePanel/PlayButton");
    Wait(3.5);
    EXPECT_NE(HintText().find("Left stick moves"), std::string::npos) << "the controller's hints: " << HintText();
    auto sticks = [this](engine::Vector3 direction, bool run) { SteerWithSticks(direction, run); };
    ASSERT_TRUE(WalkTo("Pickups/CellKeyA/Key", sticks));
    Wait(0.1);
    EXPECT_TRUE(Active("UGUI Root/SuccessBanner")) << "the key's objective did not complete";
}

}  // namespace
}  // namespace app::window::test
