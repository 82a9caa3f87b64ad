// Touch: taps on the menus' buttons, then the on-screen stick walks the player to the cell key. The
// picture of the controls in use is kept for a person to look at, and checked where they must show.
#include "window/play/WindowPlay.h"

#include <png.h>

#include "engine/core/Runtime.h"
#include "packages/character/PlayerCharacter.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace app::window::test {
namespace {

// Different ids keep a tap and a held stick apart as two fingers.
constexpr SDL_FingerID kStickFinger = 1, kTapFinger = 2;
const engine::Vector2 kStickCentre{160, 160};  // the ring's place in TouchControls.json
constexpr float kStickRadius = 110;

// Plays with finger events alone once the ad is closed: Tap for buttons and SteerWithStick as
// WalkTo's steering. stickDown_ carries the stick finger's state from frame to frame, so one touch
// lasts through a whole walk.
class TouchPlay : public WindowPlay {
  protected:
    void Tap(const std::string& path) {
        ASSERT_TRUE(RunUntil([&] { return Pressable(path); }, 10)) << path << " never took presses";
        const engine::Vector2 at = CentreOf(path);
        Finger(SDL_FINGERDOWN, kTapFinger, at);
        // The finger rests for a frame, so that the touch and its lifting are polled separately.
        Frame();
        Finger(SDL_FINGERUP, kTapFinger, at);
        Frame();
    }
    void SteerWithStick(engine::Vector3 direction, bool /*run: the stick pushed to its edge runs*/) {
        if (direction.SqrMagnitude() == 0) {
            // Lifts the finger only if it is down, as a zero direction may come when the stick was
            // never touched.
            if (stickDown_) Finger(SDL_FINGERUP, kStickFinger, kStickCentre);
            stickDown_ = false;
            return;
        }
        // The touch begins at the ring's centre and the motion follows in the same frame, so the
        // push is a drag out from the centre.
        if (!stickDown_) Finger(SDL_FINGERDOWN, kStickFinger, kStickCentre);
        stickDown_ = true;
        // A unit direction puts the finger on the ring's edge: (1, 0, 0) gives (270, 160). Ground
        // z goes to canvas y, both growing upward on the screen.
        Finger(SDL_FINGERMOTION, kStickFinger,
               {kStickCentre.x + direction.x * kStickRadius, kStickCentre.y + direction.z * kStickRadius});
    }

    bool stickDown_ = false;
};

struct Pixel {
    int r, g, b;
};

// Gives the picture as RGBA bytes, rows packed from the top, or an empty vector when it can't be
// read. The width is left as it was if the file does not open, so callers test for empty first.
std::vector<png_byte> ReadPng(const std::filesystem::path& file, unsigned& width) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<png_byte> rgba;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return rgba;
    // Set between the two libpng calls: it asks for conversion to four bytes a pixel, and
    // PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) rgba.clear();
    width = image.width;
    return rgba;
}

TEST_F(TouchPlay, TapsThroughTheMenusAndWalksToTheCellKeyWithTheStick) {
    CloseFullScreenAd();  // the platform's ad answers the mouse only
    Tap("UGUI Root/MAin_Menu_Screen/Play");
    Tap("UGUI Root/Level_Screen/Missions/Mission_1/Button");
    Tap("UGUI Root/Character_Selection_Screen/Play");
    ASSERT_TRUE(RunUntil([&] { return Pressable("UGUI Root/ObjectivePanel/PlayButton"); }, 40));
    CloseFullScreenAd();
    Tap("UGUI Root/ObjectivePanel/PlayButton");
    Wait(3.5);
    EXPECT_NE(HintText().find("stick bottom-left"), std::string::npos) << "the touch hints: " << HintText();
    EXPECT_TRUE(Active("UGUI Root/HUD/TouchControls/Controls")) << "touch is in use: its controls show";

    // The stick held to the right for a moment, pictured.
    SteerWithStick({1, 0, 0}, false);
    // Frames must run with the finger down before the picture shows the knob moved.
    Wait(0.2);
    unsigned width = 0;
    const std::vector<png_byte> rgba = ReadPng(Screenshot("touch_controls"), width);
    ASSERT_FALSE(rgba.empty());
    // Light means red, green and blue all above 180. ToWindow's y grows downward like the
    // picture's rows, so the byte index is (y * width + x) * 4.
    auto light = [&](engine::Vector2 canvas) {
        const SDL_FPoint p = ToWindow(canvas);
        const png_byte* px =
            &rgba[(static_cast<std::size_t>(p.y) * width + static_cast<std::size_t>(p.x)) * 4];
        return px[0] > 180 && px[1] > 180 && px[2] > 180;
    };
    // The finger is at x 270; the point looked at is 230, well right of the ring's centre at 160.
    EXPECT_TRUE(light({kStickCentre.x + kStickRadius - 40, kStickCentre.y})) << "the knob pushed right";
    EXPECT_TRUE(light({1280 - 130, 170})) << "the fire button's centre";
    EXPECT_TRUE(light({1280 - 300, 110 - 15})) << "the hand button's palm";

    // The finger from the picture is still down, so the walk's first push goes on as a motion of
    // the same touch.
    auto stick = [this](engine::Vector3 direction, bool run) { SteerWithStick(direction, run); };
    ASSERT_TRUE(WalkTo("Pickups/CellKeyA/Key", stick));
    Wait(0.1);
    EXPECT_TRUE(Active("UGUI Root/SuccessBanner")) << "the key's objective did not complete";
}

class MouseTouchControls : public WindowPlay {
  protected:
    // Set in the constructor because SetUp reads extraSettings when it boots the game; in the
    // test's body it would come too late.
    MouseTouchControls() { extraSettings.Set("TOUCH_CONTROLS", "always"); }
};

TEST_F(MouseTouchControls, TheSettingShowsThemAndTheMousePlaysAFinger) {
    CloseFullScreenAd();
    ClickButton("UGUI Root/MAin_Menu_Screen/Play");
    ClickButton("UGUI Root/Level_Screen/Missions/Mission_1/Button");
    ClickButton("UGUI Root/Character_Selection_Screen/Play");
    ASSERT_TRUE(RunUntil([&] { return Pressable("UGUI Root/ObjectivePanel/PlayButton"); }, 40));
    CloseFullScreenAd();
    ClickButton("UGUI Root/ObjectivePanel/PlayButton");
    Wait(0.5);
    ASSERT_TRUE(Active("UGUI Root/HUD/TouchControls/Controls")) << "shown with the mouse";

    // The left button held on the ring's right walks the player east, facing the way it walks and
    // not the pointer down by the stick.
    const engine::Vector3 start = *PlayerPosition();
    // Nine tenths of the radius, (259, 160), keeps the pointer just inside the ring.
    const SDL_FPoint at = ToWindow({kStickCentre.x + kStickRadius * 0.9f, kStickCentre.y});
    MouseTo({kStickCentre.x + kStickRadius * 0.9f, kStickCentre.y});
    // Built by hand because Click would let go after a frame, and the button must stay down
    // through the wait.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    Push(e);
    Wait(0.5);
    const engine::Vector3 moved = *PlayerPosition();
    EXPECT_GT(moved.x - start.x, 0.5f);
    EXPECT_NEAR(moved.z, start.z, 0.2f);
    auto* player = host.runtime().Scenes().FindObjectOfType<pkg::character::PlayerCharacter>();
    EXPECT_GT(player->facing().x, 0.9f) << "facing " << player->facing().x << ", " << player->facing().z;
    // The same event turned into a release, at the position where the button went down.
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
    Frame();
}

}  // namespace
}  // namespace app::window::test
