/*
 * Turns a command line into one run and its exit code. RunCli declares the subcommands with CLI11,
 * which writes the parsed values into local argument structs, then dispatches on the subcommand
 * that was parsed. The validators refuse malformed values during parsing, so the code after it can
 * convert without checking again. The commands that run the game (headless, autoplay and play)
 * share one path: AddRunOptions declares their common options, and ResolveHeadless turns them into
 * host options, reading the settings first and the data directory after. A command whose function
 * pointer is null is handed on with the original arguments.
 */
#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/ContentServer.h"
#include "app/DataDirectory.h"
#include "app/HandOff.h"
#include "app/HeadlessRun.h"
#include "app/ProgramLocation.h"
#include "app/SchemaRun.h"
#include "app/SettingsLoader.h"
#include "app/Suggest.h"
#include "app/ValidateRun.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/window/WindowRun.h"
#include "engine/core/Log.h"

namespace app {

namespace {

// Finds the first NAME=VALUE entry for the name and returns a pointer to its value inside that
// entry, so nothing is copied and the environment must outlive the result. A variable set to
// nothing gives an empty string, not null.
const char* Lookup(const char* const* environment, const char* name) {
    if (!environment) return nullptr;
    const std::size_t n = std::strlen(name);
    for (const char* const* entry = environment; *entry; ++entry) {
        // The '=' test makes the match whole: looking up HOME passes over HOMEDIR=/x, whose fifth
        // character is D. Indexing at n stays within the entry because its first n characters have
        // just matched.
        if (std::strncmp(*entry, name, n) == 0 && (*entry)[n] == '=') return *entry + n + 1;
    }
    return nullptr;
}

// Described rather than shown: the default depends on where the program runs from.
constexpr const char* kContentHelp =
    "Content folder (default: share/games/cellblock beside the program's folder; in a build tree, the "
    "repository's content)";

// Longer frames would let game time leap past timers and triggers (and 1e308 makes it infinite).
constexpr double kMaxFrameSeconds = 1.0;

// A CLI11 validator returns an empty string to accept the text and a message to refuse it. This
// one only checks; CLI11 converts the text to the option's type itself.
const CLI::Validator kFrameSeconds(
    [](std::string& text) -> std::string {
        double value = 0;
        try {
            std::size_t used = 0;
            value = std::stod(text, &used);
            // std::stod stops at the first character it cannot use, so "1/60" would read as 1;
            // comparing the length used with the whole text refuses it.
            if (used != text.size()) return "expected a number of seconds, found '" + text + "'";
        } catch (const std::exception&) {
            // std::stod throws both for text that is no number and for one outside the range of
            // double, such as 1e999.
            return "expected a number of seconds, found '" + text + "'";
        }
        // std::stod also accepts "inf" and "nan". NaN would slip through the comparisons, since
        // each is false for it, so finiteness is tested by itself.
        if (!std::isfinite(value) || value <= 0)
            return "expected a positive number of seconds, found '" + text + "'";
        if (value > kMaxFrameSeconds)
            return "expected at most 1 second per frame (a longer frame leaps over the game's timers and "
                   "collisions), found '" +
                   text + "'";
        return {};
    },
    "SECONDS");

// A whole number that fits `Number`; CLI11 would clamp a larger one without a word.
template <typename Number>
CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Checking the digits first refuses signs, spaces and fractions, and keeps "-5" from
            // reaching std::from_chars, which would accept it for a signed type.
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (!digits) return "expected a whole number, found '" + text + "'";
            Number value{};
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Too many digits for the type show up here as an error code: for a 32-bit int,
            // 2147483647 passes and 2147483648 is refused with the limit in the message.
            if (ec != std::errc() || end != text.data() + text.size())
                return "expected a whole number up to " + std::to_string(std::numeric_limits<Number>::max()) +
                       ", found '" + text + "'";
            return {};
        },
        "N");
}

// Refuses only the empty text, as a shell passes for an unset variable in quotes; the folder need
// not exist yet.
const CLI::Validator kFolder([](std::string& text)
                                 -> std::string { return text.empty() ? "expected a folder, found ''" : ""; },
                             "DIR");

const CLI::Validator kAssignment(
    [](std::string& text) -> std::string {
        const auto eq = text.find('=');
        // Only the first '=' counts and the key before it must not be empty: "A=", and "A=b=c"
        // pass, while "=b" and "A" are refused.
        return eq == std::string::npos || eq == 0 ? "expected KEY=VALUE, found '" + text + "'"
                                                  : std::string();
    },
    "KEY=VALUE");

// The option values of one run command as typed, before settings and paths are resolved. An empty
// optional means the option was not given; the other members keep their defaults unless the
// command line replaces them.
struct HeadlessArgs {
    std::optional<std::string> script;
    std::optional<std::string> dataDir;
    std::string contentDir = DefaultContentDir().string();
    std::optional<std::string> contentServer;
    bool offline = false;
    double dt = 1.0 / 60.0;
    std::optional<std::int64_t> maxFrames;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> trace;
    std::vector<std::string> assignments;
};

// The run options both `headless` and `autoplay` take, on `command`.
void AddRunOptions(CLI::App* command, HeadlessArgs& args) {
    command
        ->add_option(
            "--data-dir", args.dataDir,
            "Where the store lives (default: $XDG_DATA_HOME/cellblock, else ~/.local/share/cellblock)")
        ->check(kFolder);
    command->add_option("--content", args.contentDir, kContentHelp)->check(CLI::ExistingDirectory);
    command->add_option("--content-server", args.contentServer, "Content server URL (CONTENT_SERVER_URL)");
    command->add_flag("--offline", args.offline, "Report no internet reachability");
    command->add_option("--dt", args.dt, "Frame time in seconds (default 1/60)")->check(kFrameSeconds);
    command->add_option("--max-frames", args.maxFrames, "Stop after this many frames")
        ->check(WholeNumber<std::int64_t>());
    command->add_option("--seed", args.seed, "Seed of every random draw (default: drawn and logged)")
        ->check(WholeNumber<std::uint64_t>());
    command->add_option("--trace", args.trace, "Write the run's trace (JSON lines) to this file");
    command->add_option("--set", args.assignments, "Override a setting: KEY=VALUE (repeatable)")
        ->check(kAssignment)
        ->type_name("KEY=VALUE");
}

// Settings, data directory and the rest of a run's options; kExitOk, or the exit code after a message.
int ResolveHeadless(const HeadlessArgs& args, std::ostream& err, const ProcessContext& process,
                    HeadlessOptions& options) {
    // Set before anything else, because the settings file below is read from this folder.
    options.host.contentDir = args.contentDir;
    // Dedicated options are command-line assignments too, applied after every --set.
    std::vector<std::string> assignments = args.assignments;
    if (args.contentServer) assignments.push_back("CONTENT_SERVER_URL=" + *args.contentServer);
    std::string error;
    if (!ResolveSettings(options.host.contentDir / "settings.json", process.environment, assignments,
                         options.host.settings, error)) {
        err << "cellblock: settings: " << error << '\n';
        return kExitFailure;
    }
    // Every problem is printed before the run is given up, so one attempt shows them all.
    if (const auto problems = CheckSettings(options.host.settings); !problems.empty()) {
        for (const engine::SettingProblem& p : problems)
            err << "cellblock: settings: " << p.key << " " << p.message << '\n';
        return kExitFailure;
    }

    std::optional<std::filesystem::path> dataDirOption;
    if (args.dataDir) dataDirOption = *args.dataDir;
    // The lookup goes through the environment handed in by the caller, not the process's own, so a
    // test decides what XDG_DATA_HOME and HOME are.
    auto dataDir = ResolveDataDir(
        dataDirOption, [&](const char* name) { return Lookup(process.environment, name); }, error);
    if (!dataDir) {
        err << "cellblock: " << error << '\n';
        return kExitFailure;
    }
    options.host.dataDir = *dataDir;
    options.host.seed = args.seed;
    options.host.offline = args.offline;
    if (args.trace) options.host.tracePath = *args.trace;
    options.dt = args.dt;
    options.maxFrames = args.maxFrames;
    if (args.script) options.script = *args.script;
    return kExitOk;
}

int Headless(const HeadlessArgs& args, std::ostream& err, const ProcessContext& process) {
    HeadlessOptions options;
    // Anything but kExitOk means the message has already been written to `err`, so the code is
    // simply passed up.
    if (int code = ResolveHeadless(args, err, process, options); code != kExitOk) return code;
    return RunHeadless(std::move(options), process.interrupt);
}

// Resolves its options through the same path as a headless run, then moves over the parts a bot
// run takes. The script is not among them, as `autoplay` declares no --script.
int Autoplay(const HeadlessArgs& args, std::optional<int> mission, std::ostream& out, std::ostream& err,
             const ProcessContext& process) {
    HeadlessOptions resolved;
    if (int code = ResolveHeadless(args, err, process, resolved); code != kExitOk) return code;
    autoplay::AutoplayOptions options;
    options.host = std::move(resolved.host);
    options.dt = resolved.dt;
    options.maxFrames = resolved.maxFrames;
    // Turns the number shown in the menu into a zero-based index by subtracting the number shown
    // for index 0: with numbering from 1, --mission 3 becomes 2. Left unset, the option stays
    // empty and selects the full sequence.
    if (mission) options.mission = *mission - autoplay::MissionNumberShown(0);
    return autoplay::RunAutoplay(options, out, process.interrupt);
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const ProcessContext& process, const FullCommands& commands) {
    CLI::App cli{"Cellblock: a prison-escape action game.", "cellblock"};
    cli.require_subcommand(1);
    // Lets a subcommand pass options it does not know up to the main program, so `cellblock
    // headless -q` works like `cellblock -q headless`. Subcommands inherit this when they are
    // added, so it must come before them.
    cli.fallthrough();
    cli.set_version_flag("--version", "cellblock " CELLBLOCK_VERSION);
    bool quiet = false;
    bool verbose = false;
    cli.add_flag("-q,--quiet", quiet, "Print warnings and errors only");
    cli.add_flag("-v,--verbose", verbose, "Also print the game's own debug lines (the trace always has them)")
        ->excludes("--quiet");

    // CLI11 keeps references to these variables and fills them during parse, so they must live
    // until then. Each run command has a struct of its own, which keeps its defaults and values
    // apart from the others'.
    HeadlessArgs headlessArgs;
    CLI::App* headless = cli.add_subcommand(
        "headless",
        "Run the whole game without rendering from build index 0 at a fixed frame time, until the script "
        "ends, --max-frames is reached or the game quits");
    headless->add_option("--script", headlessArgs.script, "Script of commands to run, one per line")
        ->check(CLI::ExistingFile);
    AddRunOptions(headless, headlessArgs);

    HeadlessArgs autoplayArgs;
    std::optional<int> autoplayMission;
    CLI::App* autoplayCommand = cli.add_subcommand(
        "autoplay",
        "A bot plays from boot through the menus to the stage and back to the game-over screen with the "
        "player's own moves; without --mission it plays missions 1 to 7 in order on one data directory, "
        "then prints a summary table. Exits 0 only when every mission it played was cleared");
    autoplayCommand
        ->add_option(
            "--mission", autoplayMission,
            "Play only this mission, numbered as the menu shows it (1 to 7); a locked one is refused")
        ->check(WholeNumber<int>())
        ->check(CLI::Range(autoplay::MissionNumberShown(0),
                           autoplay::MissionNumberShown(autoplay::kMissionCount - 1)));
    AddRunOptions(autoplayCommand, autoplayArgs);

    HeadlessArgs playArgs;
    std::optional<std::string> screenshotDir;
    CLI::App* play = cli.add_subcommand(
        "play",
        "Play the game in a window; with --script, run a headless script in the window and save "
        "a PNG at each `screenshot NAME` line");
    play->add_option("--script", playArgs.script, "Script of commands to run, one per line")
        ->check(CLI::ExistingFile);
    play->add_option("--screenshot-dir", screenshotDir, "Where `screenshot NAME` writes NAME.png");
    bool watch = false;
    play->add_flag("--watch", watch, "Reload the content whenever a file under it changes, as F5 does");
    AddRunOptions(play, playArgs);

    std::string validateContent = DefaultContentDir().string();
    CLI::App* validate = cli.add_subcommand(
        "validate", "Check every scene, prefab and asset; print every error, one per line");
    validate->add_option("--content", validateContent, kContentHelp)->check(CLI::ExistingDirectory);

    CLI::App* schema = cli.add_subcommand(
        "schema",
        "Write the JSON Schema of scenes, prefabs and assets, for editors (docs/content.schema.json)");

    ContentServerArgs contentServerArgs;
    CLI::App* contentServer = AddContentServerCommand(cli, contentServerArgs, DefaultContentDir().string());

    // Set on every call, so a level chosen by an earlier call in the same process does not carry
    // over.
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    // Run bare, the program says what it can do.
    if (argc <= 1) {
        out << cli.help();
        return kExitUsage;
    }
    // CLI11 would only say that a subcommand is required; name the word it did not know.
    std::vector<std::string> subcommands;
    // The filter that accepts everything is needed: without one, CLI11 lists only the subcommands
    // already parsed, and at this point there are none.
    for (const CLI::App* sub : cli.get_subcommands([](CLI::App*) { return true; }))
        subcommands.push_back(sub->get_name());
    // Only the first argument is examined. One that starts with '-' is left to CLI11, since an
    // option such as -q may come before the subcommand.
    if (argv[1][0] != '-' &&
        std::find(subcommands.begin(), subcommands.end(), argv[1]) == subcommands.end()) {
        err << "cellblock: unknown subcommand '" << argv[1] << "'";
        if (auto closest = ClosestName(argv[1], subcommands)) err << "; did you mean " << *closest << "?";
        err << "\nRun with --help for more information.\n";
        return kExitUsage;
    }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help and --version by throwing; its exit function prints their text
        // and returns 0. Its various error codes are all folded into the one usage code.
        return cli.exit(e, out, err) == 0 ? kExitOk : kExitUsage;
    }
    // At most one of these two applies, because --verbose excludes --quiet and giving both has
    // already failed in parse.
    if (quiet) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Debug);

    if (*headless) return Headless(headlessArgs, err, process);
    if (*autoplayCommand) return Autoplay(autoplayArgs, autoplayMission, out, err, process);
    if (*play) {
        // Tested before the options are resolved, so a handed-on command reads no settings here;
        // the receiving program gets the full argument list and parses it again.
        if (!commands.runWindow) return HandOffToFullProgram(argc, argv, err);
        window::WindowOptions options;
        // Fills the same options as a headless run, the script included; the window's own options
        // are added after it.
        if (int code = ResolveHeadless(playArgs, err, process, options.run); code != kExitOk) return code;
        if (screenshotDir) options.screenshotDir = *screenshotDir;
        options.watch = watch;
        return commands.runWindow(std::move(options), process.interrupt);
    }
    if (*validate) return RunValidate(validateContent, out);
    if (*schema) return RunSchema(out);
    if (*contentServer) {
        if (!commands.runContentServer) return HandOffToFullProgram(argc, argv, err);
        return commands.runContentServer(contentServerArgs, out, err, process.interrupt);
    }
    // A fallback for the compiler and for a subcommand added without a branch above; parse already
    // fails when none is given.
    return kExitUsage;
}

}  // namespace app
