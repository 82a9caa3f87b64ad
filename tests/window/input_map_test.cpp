/*
 * Feeds hand-built SDL events to an InputMap and checks the InputFrame that comes out, so no real
 * keyboard, mouse, pad or touch screen takes part. Each test calls Handle for what happened, then
 * Frame to close one frame, whose first argument says whether a level is being played. The map
 * keeps its state between frames: held inputs carry over, while taps are used up by the next Frame
 * call. The number and order of Frame calls therefore matter as much as the events.
 */
#include <gtest/gtest.h>

#include "app/window/InputMap.h"

namespace app::window {
namespace {

using engine::InputDevice;

// Only the scancode is filled in and keysym.sym stays 0, so the key's physical position is all the
// map has to go by.
SDL_Event KeyEvent(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    return e;
}

// SDL reports an axis as -32768 to 32767, with a stick's Y negative when pushed up.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y growing downwards, not as
// pixels.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(InputMap, KeysHoldTheirActionsAndATapCountsForItsFrame) {
    InputMap map;
    const WindowMapping window;
    map.Handle(KeyEvent(SDL_SCANCODE_W, true), window);
    map.Handle(KeyEvent(SDL_SCANCODE_A, true), window);
    map.Handle(KeyEvent(SDL_SCANCODE_LEFT, true), window);  // two keys of one direction move no faster
    map.Handle(KeyEvent(SDL_SCANCODE_E, true), window);
    map.Handle(KeyEvent(SDL_SCANCODE_E, false), window);  // released within the frame
    engine::InputFrame frame = map.Frame(true);
    EXPECT_EQ(frame.axes["Vertical"], 1);
    EXPECT_EQ(frame.axes["Horizontal"], -1);
    EXPECT_TRUE(frame.buttonsHeld.contains("Interact"));
    EXPECT_FALSE(frame.pointerAims) << "the mouse never moved";

    // No event comes between the two frames, so whatever differs here was changed by the first
    // Frame call alone.
    frame = map.Frame(true);
    EXPECT_EQ(frame.axes["Vertical"], 1) << "a held key stays held";
    EXPECT_FALSE(frame.buttonsHeld.contains("Interact")) << "a tap lasts one frame";
}

TEST(InputMap, TheMouseAimsAndFiresOnlyInALevel) {
    InputMap map;
    const WindowMapping window;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;
    map.Handle(e, window);
    engine::InputFrame menu = map.Frame(false);
    EXPECT_TRUE(menu.pointerHeld[0]);
    // Frame positions count y from the bottom: with the default mapping's height of 720, a click
    // at y 20 becomes 720 - 20 = 700.
    EXPECT_EQ(menu.pointerPosition, (engine::Vector2{100, 700}));
    EXPECT_FALSE(menu.buttonsHeld.contains("Fire"));
    EXPECT_FALSE(menu.pointerAims);
    // The button is still down from the same press, so only the flag turns it into a shot.
    const engine::InputFrame level = map.Frame(true);
    EXPECT_TRUE(level.buttonsHeld.contains("Fire"));
    EXPECT_TRUE(level.pointerAims);

    // A press that goes down on a HUD button presses it and does not shoot, held or not.
    e.type = SDL_MOUSEBUTTONUP;
    map.Handle(e, window);
    // Closes the frame of the release, so that the press below begins in a frame of its own.
    map.Frame(true);
    e.type = SDL_MOUSEBUTTONDOWN;
    map.Handle(e, window);
    EXPECT_FALSE(map.Frame(true, true).buttonsHeld.contains("Fire"));
    // The second argument is false now, yet the button was never released: a press that began on
    // the HUD stays barred from firing.
    EXPECT_FALSE(map.Frame(true, false).buttonsHeld.contains("Fire"));
}

TEST(InputMap, SticksPastTheDeadZoneMoveAimAndWalkTheMenus) {
    InputMap map;
    const WindowMapping window;
    map.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000), window);  // resting noise
    EXPECT_EQ(map.device(), InputDevice::KeyboardMouse);
    map.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767), window);  // pushed up
    map.Handle(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), window);
    map.Handle(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), window);
    EXPECT_EQ(map.device(), InputDevice::Gamepad);
    engine::InputFrame level = map.Frame(true);
    EXPECT_FALSE(level.axes.contains("Horizontal"));
    // The raw -32767 comes out as +1, because SDL's up is negative and the game's is positive.
    EXPECT_FLOAT_EQ(level.axes["Vertical"], 1);
    EXPECT_FLOAT_EQ(level.axes["Aim X"], 1);
    EXPECT_TRUE(level.buttonsHeld.contains("Fire"));
    EXPECT_FALSE(level.buttonsHeld.contains("Focus Up")) << "in a level the stick walks the player only";
    EXPECT_EQ(level.device, InputDevice::Gamepad);
    // The stick has not moved since the level frame; the same push becomes a focus step once the
    // flag is false.
    EXPECT_TRUE(map.Frame(false).buttonsHeld.contains("Focus Up"));
}

TEST(InputMap, InPlayThePadsAInteractsAndNothingWalksTheFocus) {
    InputMap map;
    const WindowMapping window;
    // Press and release both arrive before the next Frame, so each tap shows in one frame and
    // leaves nothing held for the next case.
    auto padTap = [&](SDL_GameControllerButton button) {
        SDL_Event e{};
        e.cbutton.button = static_cast<Uint8>(button);
        e.type = SDL_CONTROLLERBUTTONDOWN;
        map.Handle(e, window);
        e.type = SDL_CONTROLLERBUTTONUP;
        map.Handle(e, window);
    };
    const struct {
        bool inPlay;
        const char* pressed;
        const char* absent;
    } cases[] = {
        {true, "Interact", "Submit"},
        {false, "Submit", "Interact"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inPlay ? "in play" : "out of play");
        padTap(SDL_CONTROLLER_BUTTON_A);
        padTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        map.Handle(KeyEvent(SDL_SCANCODE_DOWN, true), window);
        map.Handle(KeyEvent(SDL_SCANCODE_DOWN, false), window);
        const engine::InputFrame frame = map.Frame(c.inPlay);
        EXPECT_TRUE(frame.buttonsHeld.contains(c.pressed));
        EXPECT_FALSE(frame.buttonsHeld.contains(c.absent));
        // The pad's left and the keyboard's down must agree: both move the focus out of play and
        // neither does in play.
        EXPECT_EQ(frame.buttonsHeld.contains("Focus Left"), !c.inPlay);
        EXPECT_EQ(frame.buttonsHeld.contains("Focus Down"), !c.inPlay);
    }
}

TEST(InputMap, FingersAreTouchesAndThePointerUntilLifted) {
    InputMap map;
    const WindowMapping window;
    map.Handle(FingerEvent(SDL_FINGERDOWN, 4, 0.25f, 0.5f), window);
    engine::InputFrame frame = map.Frame(false);
    ASSERT_EQ(frame.touches.size(), 1u);
    // The default mapping is 1280 by 720, so 0.25 and 0.5 give 320 and 360; halfway up, the y flip
    // does not show.
    EXPECT_EQ(frame.touches[0].position, (engine::Vector2{320, 360}));
    EXPECT_TRUE(frame.pointerHeld[0]);
    EXPECT_EQ(frame.device, InputDevice::Touch);

    // The same finger id ties these events to the touch above, and both arrive within one frame.
    map.Handle(FingerEvent(SDL_FINGERMOTION, 4, 0.5f, 0.25f), window);
    map.Handle(FingerEvent(SDL_FINGERUP, 4, 0.5f, 0.25f), window);
    frame = map.Frame(false);
    ASSERT_EQ(frame.touches.size(), 1u) << "a finger lifted within the frame still touched it";
    frame = map.Frame(false);
    EXPECT_TRUE(frame.touches.empty());
    EXPECT_FALSE(frame.pointerHeld[0]);
    // The pointer keeps its last place after the touch is gone: 0.5 * 1280 = 640, and (1 - 0.25) *
    // 720 = 540 counted from the bottom.
    EXPECT_EQ(frame.pointerPosition, (engine::Vector2{640, 540})) << "the release is where it lifted";
}

}  // namespace
}  // namespace app::window
