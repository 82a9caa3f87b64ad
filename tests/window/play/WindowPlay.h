#pragma once
// A person at the window, scripted: the real window host and game, driven only by SDL events pushed
// into the window's queue (keys, mouse, a virtual game controller, fingers), one 60 Hz frame at a
// time. The driver reads the game only to decide what a person looking at the screen would do next.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/GameHost.h"
#include "app/autoplay/RouteWalker.h"
#include "app/window/WindowHost.h"
#include "engine/core/math/Vector.h"
#include "support/TempDir.h"

namespace app::window::test {

class WindowPlay : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Run settings besides settings.json's, for a fixture to add to before SetUp boots the game.
    engine::Settings extraSettings;

    // One frame: the window takes the pushed events, the game runs 1/60 s, the window draws.
    void Frame();
    // Frames until `done` holds; false after `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    void Wait(double seconds);

    // The object at a scene path, when it is active.
    engine::GameObject* Active(const std::string& path);
    // Whether the widget (button, slider, toggle) at `path` would take a press now.
    bool Pressable(const std::string& path);
    // Where a canvas point lies in the window, in window points.
    SDL_FPoint ToWindow(engine::Vector2 canvas) const;
    // The canvas centre of the UI object at `path`.
    engine::Vector2 CentreOf(const std::string& path);
    // Where the ground point (x, z) lies on the canvas, as the level's camera shows it.
    engine::Vector2 GroundToCanvas(engine::Vector3 ground);

    void Push(SDL_Event event);
    void Key(SDL_Scancode key, bool down);
    void TapKey(SDL_Scancode key);
    void MouseTo(engine::Vector2 canvas);
    void Click(engine::Vector2 canvas);
    // Waits for the button at `path` to take presses, then clicks it with the mouse.
    void ClickButton(const std::string& path, double seconds = 10);
    // Presses the widget at `path` through the menu focus, as a person watching the highlight does:
    // `move` steps the focus one way (dx, dy of -1, 0 or 1), `press` presses the focused button.
    void PressThroughFocus(const std::string& path, const std::function<void(int dx, int dy)>& move,
                           const std::function<void()>& press);
    // The same with the arrow keys and Enter.
    void KeyPress(const std::string& path);
    // Waits for a full-screen ad and closes it with the overlay's close control.
    void CloseFullScreenAd();
    void Finger(Uint32 type, SDL_FingerID finger, engine::Vector2 canvas);

    // The player character's ground position; nullopt while there is none.
    std::optional<engine::Vector3> PlayerPosition();
    // Steers the player to the object at `path` along the navigation graph with `steer` (called each
    // frame with the unit direction to move, zero once there); false when it is not reached within
    // `seconds`. A pickup counts as reached once it is gone from near the player.
    bool WalkTo(const std::string& path,
                const std::function<void(engine::Vector3 direction, bool run)>& steer, double seconds = 60);
    // `steer` for the keyboard and mouse: W A S D toward the direction, Shift to run, the pointer
    // ahead of the player.
    void SteerWithKeys(engine::Vector3 direction, bool run);
    // The words of the level's control hints while they show, else empty.
    std::string HintText();
    // Saves the window's picture as NAME.png in CELLBLOCK_SHOT_DIR (the test's data folder without it).
    std::filesystem::path Screenshot(const std::string& name);

    testsupport::TempDir data;
    WindowHost window;
    GameHost host;
    std::set<SDL_Scancode> held;
};

}  // namespace app::window::test
