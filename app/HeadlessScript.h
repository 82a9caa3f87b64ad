#pragma once
// A headless script: one command per line, `#` starts a comment, object paths in double quotes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app::script {

// frames N: advance N frames.
struct Frames {
    std::int64_t count = 0;
};
// wait SECONDS: advance frames for that much real time.
struct Wait {
    double seconds = 0;
};
// wait-scene NAME [TIMEOUT]: until the named scene is loaded and active.
struct WaitScene {
    std::string name;
    double timeout = 30;
};
// wait-online [TIMEOUT]: until no web request of the game is in flight, within TIMEOUT seconds of the
// wall clock, since downloads take wall time however fast frames run.
struct WaitOnline {
    double timeout = 30;
};
// expect-prefs KEY VALUE: the stored value, compared as text.
struct ExpectPrefs {
    std::string key;
    std::string value;
};
// click "PATH": press the button at PATH.
struct Click {
    std::string path;
};

// dialog-reply "LABEL" ["TEXT"]: answer the open native dialog with a button (and prompt text).
struct DialogReply {
    std::string label;
    std::optional<std::string> text;
};
// reachability on|off: what the platform reports as internet reachability.
struct SetReachability {
    bool reachable = true;
};
// ad-close: the full-screen ad's close control (a video closed so earns nothing).
struct AdClose {};
// expect-banners N: how many banner ads are on screen.
struct ExpectBanners {
    std::int64_t count = 0;
};
// slide "PATH" VALUE: set a slider, firing its value-changed binding.
struct Slide {
    std::string path;
    float value = 0;
};
// toggle "PATH" on|off: set a toggle, firing its binding.
struct SetToggle {
    std::string path;
    bool on = false;
};
// wait-screen STATE [TIMEOUT]: until GameManager's active state is STATE.
struct WaitScreen {
    std::string state;
    double timeout = 30;
};
// expect-screen STATE: GameManager's active state now.
struct ExpectScreen {
    std::string state;
};
// expect-text "PATH" "TEXT": the text component at PATH.
struct ExpectText {
    std::string path;
    std::string text;
};
// expect-active "PATH" true|false: whether the object is active in the hierarchy.
struct ExpectActive {
    std::string path;
    bool active = true;
};
// input move X Z SECONDS: the player's move axes held for that long (game time).
struct InputMove {
    float x = 0;
    float z = 0;
    double seconds = 0;
};
// input interact: one interaction press.
struct InputInteract {};
// input fire: the fire button for one frame.
struct InputFire {};
// key BUTTON: the engine input button (Objectives, Cancel) held for one frame, as a host's key press.
struct KeyPress {
    std::string button;
};
// goto "OBJECT NAME" [TIMEOUT]: walk the level's navigation graph to the named object (or object path)
// through the player's input, within TIMEOUT seconds of real time (60 by default).
struct Goto {
    std::string name;
    double timeout = 60;
};
// screenshot NAME: only the window host can save one; a headless run accepts the line and logs that
// it skipped it, so one script serves both hosts.
struct Screenshot {
    std::string name;
};
// draw-list "FILE": writes what the frame shows of the world (the draw list) to FILE as JSON lines,
// so a test can check what a player would see without a window.
struct DrawListDump {
    std::string file;
};

using Action =
    std::variant<Frames, Wait, WaitScene, WaitOnline, ExpectPrefs, Click, DialogReply, SetReachability,
                 AdClose, ExpectBanners, Slide, SetToggle, WaitScreen, ExpectScreen, ExpectText, ExpectActive,
                 InputMove, InputInteract, InputFire, KeyPress, Goto, Screenshot, DrawListDump>;

// One parsed line: what to do, and where it was written for messages.
struct Command {
    int line = 0;
    std::string text;  // the line as written, without its comment
    Action action;
};

struct Script {
    std::string file;  // as named on the command line, for messages
    std::vector<Command> commands;
};

// Parses script text (a leading UTF-8 byte-order mark is skipped). Every malformed line adds
// "FILE:LINE: message" to `errors` and parsing goes on, so one run lists every problem; the script is
// usable only when `errors` stays empty.
Script ParseScript(std::string_view text, std::string file, std::vector<std::string>& errors);
// Reads and parses a script file; a file that cannot be read is one error.
Script LoadScript(const std::filesystem::path& path, std::vector<std::string>& errors);

// "FILE:LINE: message" about a script for the terminal: the script's own bytes are echoed in it, so
// control characters are escaped (and nothing is cut).
std::string LineMessage(std::string_view file, int line, std::string_view message);

}  // namespace app::script
