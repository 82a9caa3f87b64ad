/*
 * Plays the game by pushing SDL events into the queue and running frames so that they take effect.
 * Frame polls the pushed events, steps the host by kDt and draws, so an event does nothing until
 * the next Frame. Points start on the canvas or the ground and go through ToWindow before they
 * enter a mouse or finger event. The longer helpers wait on game state with RunUntil, then act
 * through Click or the caller's callbacks, so keyboard, pad and touch tests share one way of
 * walking and one of moving the focus.
 */
#include "window/play/WindowPlay.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/SettingsLoader.h"
#include "app/window/PlatformOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRouter.h"
#include "packages/ads_sdk/AdsSdk.h"
#include "packages/character/NavigationGraph.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Sight.h"

namespace app::window::test {

namespace {
constexpr double kDt = 1.0 / 60.0;
constexpr float kReach = 1.2f;        // as close as a person walks up to a door
constexpr float kPickupReach = 2.5f;  // a pickup gone while this near was picked up
}  // namespace

void WindowPlay::SetUp() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::string error;
    ASSERT_TRUE(window.Open("Cellblock", error)) << error << " (run under xvfb-run)";
    HostOptions options;
    options.contentDir = CELLBLOCK_CONTENT_DIR;
    options.dataDir = data.path();
    options.seed = 7;
    ASSERT_TRUE(LoadSettingsFile(options.contentDir / "settings.json", options.settings, error)) << error;
    // Applied after the file has loaded, so that a fixture's values come last, and before Boot,
    // because the options are moved into it.
    for (const auto& [key, value] : extraSettings.All()) options.settings.Set(key, value);
    ASSERT_TRUE(host.Boot(std::move(options)));
    window.Attach(host);
}

void WindowPlay::TearDown() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}

void WindowPlay::Frame() {
    engine::InputFrame input;
    window.PollInput(input);
    host.RunFrame(kDt, input);
    window.Draw(host);
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame. Time is counted in steps of kDt, not by the clock: 0.5 seconds is about 30
// frames, however long they take to run.
bool WindowPlay::RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kDt) {
        if (done()) return true;
        Frame();
    }
    return done();
}

void WindowPlay::Wait(double seconds) {
    // A condition that never holds makes RunUntil use up the whole time; its false result means
    // nothing here.
    RunUntil([] { return false; }, seconds);
}

engine::GameObject* WindowPlay::Active(const std::string& path) {
    engine::GameObject* object = host.runtime().Scenes().Find(path);
    return object && object->activeInHierarchy() ? object : nullptr;
}

bool WindowPlay::Pressable(const std::string& path) {
    engine::GameObject* object = Active(path);
    auto* widget = object ? object->GetComponent<engine::Selectable>() : nullptr;
    // A missing object, an inactive one and one with no widget all give false, so RunUntil can
    // poll this before the screen is up.
    return widget && widget->IsInteractable();
}

SDL_FPoint WindowPlay::ToWindow(engine::Vector2 canvas) const {
    const WindowMapping mapping = window.Mapping();
    // A rectangle of no size carries the point through the mapping. The result is in pixels while
    // SDL's mouse events count window points, hence the division: at 2 pixels a point, pixel 1280
    // is point 640.
    const ScreenRect r = mapping.view.ToScreen({canvas.x, canvas.y, 0, 0});
    return {r.x / mapping.pointsToPixelsX, r.y / mapping.pointsToPixelsY};
}

engine::Vector2 WindowPlay::CentreOf(const std::string& path) {
    engine::GameObject* object = Active(path);
    // ASSERT_NE needs a function returning void, so the failure is only recorded and a default
    // point goes back to the caller.
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {};
    const engine::Rect r = engine::RectLayout::Compute(*object);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

engine::Vector2 WindowPlay::GroundToCanvas(engine::Vector3 ground) {
    return host.DrawWorld().camera().ToViewport({ground.x, ground.z});
}

void WindowPlay::Push(SDL_Event event) {
    if (SDL_PushEvent(&event) < 0) ADD_FAILURE() << "SDL_PushEvent: " << SDL_GetError();
}

void WindowPlay::Key(SDL_Scancode key, bool down) {
    // Sends an event only when the key changes state. SteerWithKeys states all its keys on each
    // frame; without this test a held key would queue a fresh key-down every frame, and an
    // untouched one a key-up.
    if (down ? held.contains(key) : !held.contains(key)) return;
    if (down)
        held.insert(key);
    else
        held.erase(key);
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(e);
}

// The frame between keeps press and release out of the same poll. For a key already held the press
// is skipped, and the tap ends the hold.
void WindowPlay::TapKey(SDL_Scancode key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
}

void WindowPlay::MouseTo(engine::Vector2 canvas) {
    const SDL_FPoint at = ToWindow(canvas);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(std::lround(at.x));
    e.motion.y = static_cast<Sint32>(std::lround(at.y));
    Push(e);
}

void WindowPlay::Click(engine::Vector2 canvas) {
    // The motion is queued ahead of the press, so the pointer is already over the target when the
    // button goes down in the same frame. The release follows a frame later.
    MouseTo(canvas);
    const SDL_FPoint at = ToWindow(canvas);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(at.x));
        e.button.y = static_cast<Sint32>(std::lround(at.y));
        Push(e);
        Frame();
    }
}

void WindowPlay::ClickButton(const std::string& path, double seconds) {
    // A failed ASSERT leaves only this helper, not the test that called it; a test that must stop
    // there checks HasFatalFailure.
    ASSERT_TRUE(RunUntil([&] { return Pressable(path); }, seconds)) << path << " never took presses";
    Click(CentreOf(path));
}

void WindowPlay::PressThroughFocus(const std::string& path, const std::function<void(int dx, int dy)>& move,
                                   const std::function<void()>& press) {
    ASSERT_TRUE(RunUntil([&] { return Pressable(path); }, 10)) << path << " never took presses";
    auto focusedPath = [this] {
        engine::Selectable* s = host.runtime().Get<engine::UiRouter>().Focused();
        return s ? s->gameObject().Path() : std::string();
    };
    // The focus is read afresh on each step, since a move may land elsewhere than aimed or
    // nowhere. The limit of 40 steps ends a walk that goes round in circles.
    for (int step = 0; step < 40; ++step) {
        const std::string focused = focusedPath();
        if (focused == path) {
            press();
            return;
        }
        const engine::Vector2 goal = CentreOf(path);
        // With nothing focused the way is measured from the canvas's top-left corner, as canvas y
        // grows upward.
        const engine::Vector2 from = focused.empty() ? engine::Vector2{0, 720} : CentreOf(focused);
        // Three steps in four take the longer axis and the fourth the shorter. From (0, 720) to
        // (640, 300), dx is 640 and dy -420: right three times, then down, if the focus has not
        // moved meanwhile. Equal distances count as vertical.
        const float dx = goal.x - from.x, dy = goal.y - from.y;
        // The longer way first; when the focus does not move that way, the other.
        const bool across = std::fabs(dx) > std::fabs(dy) ? step % 4 != 3 : step % 4 == 3;
        if (across)
            move(dx > 0 ? 1 : -1, 0);
        else
            move(0, dy > 0 ? 1 : -1);
    }
    FAIL() << "the focus never reached " << path << "; it is on \"" << focusedPath() << "\"";
}

void WindowPlay::KeyPress(const std::string& path) {
    PressThroughFocus(
        path,
        [this](int dx, int dy) {
            TapKey(dx > 0   ? SDL_SCANCODE_RIGHT
                   : dx < 0 ? SDL_SCANCODE_LEFT
                   : dy > 0 ? SDL_SCANCODE_UP
                            : SDL_SCANCODE_DOWN);
        },
        [this] { TapKey(SDL_SCANCODE_RETURN); });
}

void WindowPlay::CloseFullScreenAd() {
    auto& ads = host.runtime().Get<pkg::ads_sdk::AdsSdk>();
    ASSERT_TRUE(RunUntil([&] { return ads.Screen().fullScreen.has_value(); }, 10)) << "no full-screen ad";
    // Its close control may take a moment to answer; a person clicks again.
    for (int tries = 0; tries < 20 && ads.Screen().fullScreen; ++tries) {
        // Laid out again on each try from the ad's present state, so the click lands where the
        // close control is now.
        const OverlayLayout layout = PlatformOverlay::Layout(ads.Screen(), nullptr, "");
        for (const OverlayControl& control : layout.controls)
            if (control.kind == OverlayControl::Kind::CloseAd)
                Click({control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2});
        // Half a second for the ad to go before the next click; 20 tries give it a little over 10
        // seconds of game time.
        RunUntil([&] { return !ads.Screen().fullScreen.has_value(); }, 0.5);
    }
    ASSERT_FALSE(ads.Screen().fullScreen.has_value()) << "the ad would not close";
}

void WindowPlay::Finger(Uint32 type, SDL_FingerID finger, engine::Vector2 canvas) {
    const SDL_FPoint at = ToWindow(canvas);
    const WindowMapping mapping = window.Mapping();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window, not points: 640 across a window 1280
    // points wide is 0.5. No frame runs here, so the caller decides which finger events share one.
    e.tfinger.x = at.x / mapping.widthPoints;
    e.tfinger.y = at.y / mapping.heightPoints;
    e.tfinger.pressure = 1;
    Push(e);
}

std::optional<engine::Vector3> WindowPlay::PlayerPosition() {
    auto* player = host.runtime().Scenes().FindObjectOfType<pkg::character::PlayerCharacter>();
    if (!player) return std::nullopt;
    return player->transform().position();
}

bool WindowPlay::WalkTo(const std::string& path,
                        const std::function<void(engine::Vector3 direction, bool run)>& steer,
                        double seconds) {
    engine::Runtime& runtime = host.runtime();
    // Held as a Ref and tested on each frame, because a pickup can vanish during the walk.
    engine::Ref<engine::GameObject> target = runtime.Scenes().Find(path);
    EXPECT_TRUE(target) << "no active object " << path;
    auto* graph = runtime.Scenes().FindObjectOfType<pkg::character::NavigationGraph>();
    autoplay::RouteWalker walker;
    // Starts huge so that a target missing from the outset counts as not reached rather than as
    // picked up.
    float lastDistance = 1e9f;
    for (double t = 0; t < seconds; t += kDt) {
        auto* player = runtime.Scenes().FindObjectOfType<pkg::character::PlayerCharacter>();
        if (!player) break;
        // A target that vanishes was reached only if the last measured distance was within
        // kPickupReach: gone at 2 m is a pickup, gone at 6 m is a failed walk.
        if (!target || !target->activeInHierarchy()) {
            steer({}, false);
            return lastDistance <= kPickupReach;
        }
        const engine::Vector3 at = player->transform().position(), goal = target->transform().position();
        lastDistance = pkg::character::PlanarDistance(at, goal);
        if (lastDistance <= kReach || walker.Arrived()) {
            steer({}, false);
            return true;
        }
        const double now = runtime.Time().time;
        // Gives up the link that holds the player, passing a time 30 s ahead, and clears the plan
        // so that a new route is made below in this same frame.
        if (walker.HasPlan() && walker.Stuck()) {
            walker.GiveUpCurrentLink(now + 30);
            walker.Clear();
        }
        // While the player is dead the route is planned again on every frame and the move is zero,
        // so the walk resumes from wherever the player next stands.
        if (!walker.HasPlan() || player->IsDead())
            walker.Plan(graph, at, goal, target.Get(), &player->gameObject(), now);
        const engine::Vector3 move = player->IsDead() ? engine::Vector3{} : walker.Step(at, now);
        const auto ahead = walker.NextWaypoint();
        // Runs only while the next waypoint is over 1 m off, and walks the last stretch to it.
        steer(move, ahead && pkg::character::PlanarDistance(at, *ahead) > 1.0f);
        Frame();
    }
    // Each way out of the walk steers zero first, so that no key, stick or finger stays held. With
    // SDL events the release is only queued and takes effect at the caller's next Frame.
    steer({}, false);
    ADD_FAILURE() << "did not reach " << path << " within " << seconds << " s; " << lastDistance << " m away";
    return false;
}

void WindowPlay::SteerWithKeys(engine::Vector3 direction, bool run) {
    // A key per axis, pressed while the move leans that way: the eight directions a keyboard has.
    constexpr float kLean = 0.38f;
    // The threshold is close to the sine of 22.5 degrees, which gives each of the eight directions
    // an equal share. A move of (0.8, 0.6) holds D and W; (0.95, 0.31) holds D alone. A zero
    // direction lets go of all four.
    Key(SDL_SCANCODE_D, direction.x > kLean);
    Key(SDL_SCANCODE_A, direction.x < -kLean);
    Key(SDL_SCANCODE_W, direction.z > kLean);
    Key(SDL_SCANCODE_S, direction.z < -kLean);
    Key(SDL_SCANCODE_LSHIFT, run);
    // The pointer leads the way, so the player faces where it walks.
    if (const auto at = PlayerPosition(); at && direction.SqrMagnitude() > 0)
        MouseTo(GroundToCanvas(*at + direction * 3.0f));
}

std::string WindowPlay::HintText() {
    engine::GameObject* text = Active("UGUI Root/HUD/ControlHints/Panel/Text");
    return text ? text->GetComponent<engine::Text>()->text : "";
}

std::filesystem::path WindowPlay::Screenshot(const std::string& name) {
    const char* shots = std::getenv("CELLBLOCK_SHOT_DIR");
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : data.path();
    std::filesystem::create_directories(dir);
    std::string error;
    // A failed save is recorded and the path returned all the same, so a reader must cope with
    // there being no file.
    EXPECT_TRUE(window.SaveScreenshot(host, dir / (name + ".png"), error)) << error;
    return dir / (name + ".png");
}

}  // namespace app::window::test
