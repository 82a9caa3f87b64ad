/*
 * Carries out a parsed script by handing each command to the Do overload for its type, where an
 * empty result means success and a string says why it failed. Frames advance only through
 * driver_.Step, and when that returns false the command ends with the driver's stop message.
 * Waiting commands loop over a check, a deadline and a step; expect commands look once and run no
 * frame. Commands that drive the player go through StepPlayer, which lends the player scripted
 * input for one frame. Modules are looked up in the runtime for each command, so a missing one
 * fails only the commands that need it.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <limits>
#include <type_traits>
#include <utility>

#include "app/DrawListText.h"
#include "app/autoplay/RouteWalker.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebClient.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRouter.h"
#include "game/shell/GameManager.h"
#include "packages/ads_sdk/AdsSdk.h"
#include "packages/character/NavigationGraph.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Sight.h"
#include "packages/dialogs/NativeDialogs.h"

namespace app {

std::optional<std::string> ScriptRunner::Run(const script::Script& script) {
    for (const script::Command& command : script.commands) {
        auto failure = std::visit([this](const auto& action) { return Do(action); }, command.action);
        if (failure)
            return script::LineMessage(script.file, command.line,
                                       fmt::format("{}: {}", command.text, *failure));
    }
    return std::nullopt;
}

// The engine's unscaled clock, read from the runtime. It is neither the wall clock that
// wait-online measures nor the game time that input move uses.
double ScriptRunner::RealTime() {
    return host_.runtime().Time().unscaledTime;
}

std::optional<std::string> ScriptRunner::Do(const script::Frames& cmd) {
    for (std::int64_t i = 0; i < cmd.count; ++i) {
        if (!driver_.Step()) return driver_.StopMessage();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::Wait& cmd) {
    const double until = RealTime() + cmd.seconds;
    // The epsilon absorbs rounding in the summed frame times. Ten steps of 0.1 add up to
    // 0.9999999999999999 in doubles, so without it `wait 1` could run an eleventh frame. A wait of
    // zero runs none.
    while (RealTime() + engine::kTimeEpsilon < until) {
        if (!driver_.Step()) return driver_.StopMessage();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::WaitScene& cmd) {
    const double deadline = RealTime() + cmd.timeout;
    for (;;) {
        // Fetched again on each pass, because the frame just run may have switched or unloaded the
        // active scene.
        engine::Scene* active = host_.runtime().Scenes().GetActiveScene();
        // Tested before the deadline, so a scene that is already active succeeds even with a
        // timeout of 0, and one that arrives in the last frame still counts.
        if (active && active->isLoaded() && active->name() == cmd.name) return std::nullopt;
        if (RealTime() + engine::kTimeEpsilon >= deadline) {
            const auto& failure = host_.runtime().Scenes().LastLoadFailure();
            // The last load failure is added only when it concerns the awaited scene; a failure of
            // some other scene would mislead here.
            return fmt::format("timed out after {} s; the active scene is {}{}", cmd.timeout,
                               active ? "'" + active->name() + "'" : std::string("none"),
                               failure.sceneName == cmd.name ? "; " + failure.message : std::string());
        }
        if (!driver_.Step()) return driver_.StopMessage();
    }
}

std::optional<std::string> ScriptRunner::Do(const script::WaitOnline& cmd) {
    auto* web = host_.runtime().TryGet<engine::WebClient>();
    if (!web) return std::string("the runtime has no web client");
    // Frames run far faster than the network: pace them by the wall clock, and let each one pass a
    // moment so curl's thread gets on. A reply is handed over and applied within one frame, and what it
    // leads to (an image named by a document) is requested in that frame, so no request left at the
    // end of a frame means nothing more is coming.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(cmd.timeout);
    for (;;) {
        // The step comes before the check, unlike in the other waits: a command just before this
        // one may have set something going that sends its request only when a frame runs. At least
        // one frame therefore runs even when nothing is in flight.
        if (!driver_.Step()) return driver_.StopMessage();
        if (web->InFlight() == 0) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) {
            const std::vector<std::string> urls = web->InFlightUrls();
            return fmt::format(
                "timed out after {} s of the wall clock; {} web request(s) still in flight: {}", cmd.timeout,
                urls.size(), fmt::join(urls, ", "));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Compares text and ignores the stored type: `expect-prefs KEY 1` matches the string "1" as well
// as the number 1. A missing key is a failure of its own, distinct from an empty string.
std::optional<std::string> ScriptRunner::Do(const script::ExpectPrefs& cmd) {
    auto* store = host_.runtime().TryGet<engine::PrefsStore>();
    if (!store) return std::string("the runtime has no store");
    auto value = store->Find(cmd.key);
    if (!value) return fmt::format("the store holds no value under '{}'", cmd.key);
    // Floats print in their shortest exact form, so 0.5 reads "0.5" and 1 reads "1".
    const std::string text = std::visit(
        [](const auto& v) -> std::string {
            // Strings are returned as they are; the other alternatives of the variant go through
            // fmt.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return v;
            } else {
                return fmt::format("{}", v);
            }
        },
        *value);
    if (text != cmd.value) return fmt::format("expected '{}', the store holds '{}'", cmd.value, text);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::Click& cmd) {
    auto* router = host_.runtime().TryGet<engine::UiRouter>();
    if (!router) return std::string("the runtime has no UI router");
    // The press happens here but no frame is run. A script that checks something the game does in
    // its following frames needs a `frames` or wait command in between; the same holds for slide,
    // toggle and dialog-reply.
    engine::PressResult result = router->PressButton(cmd.path);
    if (!result) return result.message;
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::DialogReply& cmd) {
    auto* dialogs = host_.runtime().TryGet<pkg::dialogs::NativeDialogs>();
    if (!dialogs) return std::string("the runtime has no native dialogs");
    // Reply follows the same convention as Do, so its result is passed on unchanged.
    return dialogs->Reply(cmd.label, cmd.text);
}

std::optional<std::string> ScriptRunner::Do(const script::SetReachability& cmd) {
    auto* reachability = host_.runtime().TryGet<engine::Reachability>();
    if (!reachability) return std::string("the runtime has no reachability module");
    reachability->SetReachable(cmd.reachable);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::AdClose&) {
    auto* ads = host_.runtime().TryGet<pkg::ads_sdk::AdsSdk>();
    if (!ads) return std::string("the runtime has no ads SDK");
    if (!ads->CloseFullScreenAd()) return std::string("no full-screen ad is open, or it is already closing");
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::ExpectBanners& cmd) {
    auto* ads = host_.runtime().TryGet<pkg::ads_sdk::AdsSdk>();
    if (!ads) return std::string("the runtime has no ads SDK");
    // Made signed to match the script's count; in a mixed comparison a negative count would turn
    // into a huge unsigned number.
    const auto shown = static_cast<std::int64_t>(ads->Screen().banners.size());
    if (shown == cmd.count) return std::nullopt;
    return fmt::format("expected {} banner(s) on screen, found {}", cmd.count, shown);
}

}  // namespace app

namespace app {

namespace {

// An object by path from a scene's top level, inactive ones included so expect-active can read false;
// an active match wins when several loaded scenes hold the path.
engine::GameObject* FindAny(engine::Runtime& runtime, std::string_view path) {
    // One leading slash is optional, so "/Canvas/Play" and "Canvas/Play" name the same object. A
    // path of "/" alone becomes empty and finds nothing.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    engine::GameObject* inactive = nullptr;
    for (engine::Scene* scene : runtime.Scenes().LoadedScenes()) {
        engine::GameObject* found = scene->FindPath(path);
        if (!found) continue;
        if (found->activeInHierarchy()) return found;
        // Keeps the first inactive match and goes on searching, since a later scene may hold an
        // active one.
        if (!inactive) inactive = found;
    }
    return inactive;
}

// Close enough to the goto target to interact with it (its centre may sit inside a solid body).
constexpr float kGotoReach = 1.2f;
// A goto target that vanished this close to the player was taken by them.
constexpr float kPickupReach = 2.5f;

}  // namespace

// `name` is written only on success. Callers treat the returned reason differently: wait-screen
// takes a missing manager as not ready yet and keeps stepping, while expect-screen fails at once.
std::optional<std::string> ScriptRunner::ScreenName(std::string& name) const {
    GameManager* manager = GameManager::Instance();
    if (!manager) return std::string("there is no GameManager");
    name = std::string(engine::EnumName(manager->GetCurrentActiveState()));
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::Slide& cmd) {
    auto* router = host_.runtime().TryGet<engine::UiRouter>();
    if (!router) return std::string("the runtime has no UI router");
    engine::PressResult result = router->SetSlider(cmd.path, cmd.value);
    if (!result) return result.message;
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::SetToggle& cmd) {
    auto* router = host_.runtime().TryGet<engine::UiRouter>();
    if (!router) return std::string("the runtime has no UI router");
    engine::PressResult result = router->SetToggle(cmd.path, cmd.on);
    if (!result) return result.message;
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::WaitScreen& cmd) {
    const double deadline = RealTime() + cmd.timeout;
    for (;;) {
        std::string name;
        // Asked anew on each pass, so the wait also covers the time before a GameManager exists.
        // If none has appeared by the deadline, the message says that instead of naming a screen.
        const auto missing = ScreenName(name);
        if (!missing && name == cmd.state) return std::nullopt;
        if (RealTime() + engine::kTimeEpsilon >= deadline) {
            return fmt::format("timed out after {} s; {}", cmd.timeout,
                               missing ? *missing : "the active screen is " + name);
        }
        if (!driver_.Step()) return driver_.StopMessage();
    }
}

std::optional<std::string> ScriptRunner::Do(const script::ExpectScreen& cmd) {
    std::string name;
    if (auto missing = ScreenName(name)) return missing;
    if (name != cmd.state)
        return fmt::format("expected the screen {}, the active screen is {}", cmd.state, name);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::ExpectText& cmd) {
    // FindAny also returns inactive objects, so the text of a hidden panel can be checked.
    // Visibility has to be tested separately with expect-active.
    engine::GameObject* object = FindAny(host_.runtime(), cmd.path);
    if (!object) return fmt::format("\"{}\": no such object", cmd.path);
    auto* text = object->GetComponent<engine::Text>();
    if (!text) return fmt::format("\"{}\": has no Text", cmd.path);
    if (text->text != cmd.text)
        return fmt::format("expected \"{}\", the text reads \"{}\"", cmd.text, text->text);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::ExpectActive& cmd) {
    engine::GameObject* object = FindAny(host_.runtime(), cmd.path);
    // An object that is not there at all is no more active than a hidden one, but a typo should not
    // pass as "false": say so either way.
    if (!object) return fmt::format("\"{}\": no such object", cmd.path);
    const bool active = object->activeInHierarchy();
    if (active != cmd.active) {
        return fmt::format("expected \"{}\" {} in the hierarchy, it is {}", cmd.path,
                           cmd.active ? "active" : "inactive", active ? "active" : "inactive");
    }
    return std::nullopt;
}

// Looks the player up for every frame, so a player replaced between frames is picked up and a
// missing one ends the command before any frame is run.
std::optional<std::string> ScriptRunner::StepPlayer(const pkg::character::CharacterInput& input) {
    auto* player = host_.runtime().Scenes().FindObjectOfType<pkg::character::PlayerCharacter>();
    if (!player) return std::string("there is no player in the loaded scenes");
    engine::Ref<pkg::character::PlayerCharacter> held = player;
    // Switches off engine input for this frame so that it does not compete with the scripted
    // input, and remembers the old setting because it may have been off already.
    const bool readEngine = std::exchange(player->readEngineInput, false);
    player->input = input;
    const bool stepped = driver_.Step();
    // The player may be gone after the frame (the level unloaded): only a live one gets its input back.
    if (held) {
        // Clearing the input keeps a one-frame press such as interact or fire from lasting into
        // the next frame. This is done before `stepped` is looked at, so the player is restored
        // even when the driver stops.
        held->input = {};
        held->readEngineInput = readEngine;
    }
    if (!stepped) return driver_.StopMessage();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::InputMove& cmd) {
    // Measured in game time, unlike `wait`, so the length of the move follows the clock the game
    // itself runs on. With `seconds` at zero the player gets no input and no frame runs.
    const double until = host_.runtime().Time().time + cmd.seconds;
    pkg::character::CharacterInput input;
    input.moveX = cmd.x;
    input.moveZ = cmd.z;
    while (host_.runtime().Time().time + engine::kTimeEpsilon < until) {
        if (auto failure = StepPlayer(input)) return failure;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::InputInteract&) {
    pkg::character::CharacterInput input;
    input.interact = true;
    return StepPlayer(input);
}

std::optional<std::string> ScriptRunner::Do(const script::InputFire&) {
    pkg::character::CharacterInput input;
    input.fire = true;
    return StepPlayer(input);
}

std::optional<std::string> ScriptRunner::Do(const script::KeyPress& cmd) {
    // Goes in through the engine's input frame rather than the player's CharacterInput, so it
    // needs no player in the scene. The button is held for this single step.
    engine::InputFrame input;
    input.buttonsHeld.insert(cmd.button);
    if (!driver_.Step(input)) return driver_.StopMessage();
    return std::nullopt;
}

// Each pass measures the distance to the target, keeps or renews the walker's plan, and turns the
// walker's direction into one frame of player input. The walker lives outside the loop because its
// plan and the links it gave up must last from frame to frame.
std::optional<std::string> ScriptRunner::Do(const script::Goto& cmd) {
    engine::Runtime& runtime = host_.runtime();
    auto* player = runtime.Scenes().FindObjectOfType<pkg::character::PlayerCharacter>();
    if (!player) return std::string("there is no player in the loaded scenes");
    // Held by Ref because the object can be destroyed during the walk; the loop tests the Ref to
    // notice that, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> target = runtime.Scenes().Find(cmd.name);
    if (!target) return fmt::format("no active object is named \"{}\"", cmd.name);
    engine::Ref<pkg::character::NavigationGraph> graph =
        runtime.Scenes().FindObjectOfType<pkg::character::NavigationGraph>();

    autoplay::RouteWalker walker;
    const double deadline = RealTime() + cmd.timeout;
    float lastDistance = std::numeric_limits<float>::infinity();
    for (;;) {
        // The last frame may have destroyed or replaced the player, so the pointer from the
        // previous pass must not be reused.
        player = runtime.Scenes().FindObjectOfType<pkg::character::PlayerCharacter>();
        if (!player) return std::string("the player left the loaded scenes on the way");
        // A pickup is destroyed as the player walks into it: gone while near is reached.
        if (!target && lastDistance <= kPickupReach) return std::nullopt;
        if (!target) {
            return fmt::format("\"{}\" was destroyed on the way, {:.1f} m from the player", cmd.name,
                               lastDistance);
        }
        const engine::Vector3 at = player->transform().position();
        const engine::Vector3 goal = target->transform().position();
        const float distance = pkg::character::PlanarDistance(at, goal);
        lastDistance = distance;
        // Checked before the deadline, so arriving in the last frame still succeeds. Arrived
        // covers a route that ends as near as the graph allows but outside kGotoReach.
        if (distance <= kGotoReach || walker.Arrived()) return std::nullopt;
        if (RealTime() + engine::kTimeEpsilon >= deadline) {
            return fmt::format(
                "did not reach \"{}\" within {} s; the player stands {:.1f} m from it at "
                "({:.1f}, {:.1f})",
                cmd.name, cmd.timeout, distance, at.x, at.z);
        }
        const double now = runtime.Time().time;
        // A target that moved (or a walker stuck on a link) gets a new plan round the blocked link.
        if (walker.HasPlan() && pkg::character::PlanarDistance(walker.destination(), goal) > 1.5f)
            walker.Clear();
        if (walker.HasPlan() && walker.Stuck()) {
            // The link is given up before Clear, while the plan it belongs to is still there. The
            // time is an absolute game time, 30 seconds from now, and the cleared plan is replaced
            // just below in the same pass.
            walker.GiveUpCurrentLink(now + 30);
            walker.Clear();
        }
        // A dead player stands still but is replanned on each pass, so the route starts from
        // wherever they are when they live again. The timeout keeps running meanwhile.
        if (!walker.HasPlan() || player->IsDead())
            walker.Plan(graph.Get(), at, goal, target.Get(), &player->gameObject(), now);
        const engine::Vector3 move = player->IsDead() ? engine::Vector3{} : walker.Step(at, now);
        pkg::character::CharacterInput input;
        input.moveX = move.x;
        input.moveZ = move.z;
        const auto ahead = walker.NextWaypoint();
        // Runs only while the next waypoint is more than 1 m away and walks the rest, which makes
        // overshooting it less likely. With no waypoint left the player walks.
        input.run = ahead && pkg::character::PlanarDistance(at, *ahead) > 1.0f;
        if (auto failure = StepPlayer(input)) return failure;
    }
}

std::optional<std::string> ScriptRunner::Do(const script::Screenshot& cmd) {
    // The headless host draws nothing, so a screenshot is accepted and skipped: the same script can then
    // run under the window host, which saves it.
    engine::Log::Info("screenshot {}: skipped, the headless host draws no window", cmd.name);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::DrawListDump& cmd) {
    // Truncates, so a second dump to the same name replaces the first. A relative name is resolved
    // against the working directory, and a missing folder is an error because none is created.
    std::ofstream out(cmd.file, std::ios::trunc);
    if (!out) return fmt::format("cannot write {}", cmd.file);
    WriteDrawList(host_.DrawWorld(), out);
    // Pushes buffered data out before the final check. A write that fails late, as on a full disk,
    // would otherwise show only in the destructor, which reports nothing.
    out.flush();
    if (!out) return fmt::format("cannot write {}", cmd.file);
    return std::nullopt;
}

}  // namespace app
