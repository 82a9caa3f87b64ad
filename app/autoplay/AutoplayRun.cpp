// The menu walk presses buttons by their object paths through the UI router, exactly as the headless
// script's `click` does, and waits for the screen each press leads to; every wait has a time-out in
// real time so a menu that does not answer ends the run with a message naming the screen it expected.
#include "app/autoplay/AutoplayRun.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "app/FrameDriver.h"
#include "app/autoplay/LevelPilot.h"
#include "app/autoplay/StageRun.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRouter.h"
#include "game/screens/GameOverController.h"
#include "game/shell/DataManager.h"
#include "game/shell/GameManager.h"

namespace app::autoplay {

namespace {

using State = GameManager::State;

// These strings are looked up as object paths, so their spelling, the capital A of MAin included,
// must change together with the objects of the menu scene.
constexpr const char* kPlayButton = "UGUI Root/MAin_Menu_Screen/Play";
constexpr const char* kCrossPromoClose = "UGUI Root/MAin_Menu_Screen/Cross_Promo_Panel/Close";
constexpr const char* kStartButton = "UGUI Root/Character_Selection_Screen/Play";
constexpr const char* kGameOverBack = "UGUI Root/GameOver_Screen/Back";

// The bot counts missions from 0 and the buttons are named from 1: mission 0 gives
// ".../Missions/Mission_1/Button".
std::string MissionButton(int mission) {
    return fmt::format("UGUI Root/Level_Screen/Missions/Mission_{}/Button", mission + 1);
}

// Drives frames and narrates what a player would notice: scene and screen changes.
class Bot {
  public:
    // Keeps references, so the host, the driver and the stream have to outlive the bot.
    Bot(GameHost& host, FrameDriver& driver, std::ostream& out) : host_(host), driver_(driver), out_(out) {}

    // Stamps the line with unscaled time, the clock the waits use too, and flushes so the
    // transcript can be followed while the run goes on.
    void Say(const std::string& line) {
        out_ << fmt::format("[{:7.2f}] {}\n", host_.runtime().Time().unscaledTime, line);
        out_.flush();
    }

    // One frame; false (with `error` set) when the driver stops the run.
    bool Step() {
        // A stopped driver leaves its own message in `error`; callers pass the false on without
        // overwriting it.
        if (!driver_.Step()) {
            error = driver_.StopMessage();
            return false;
        }
        Observe();
        return true;
    }

    // Reports what changed since the last look.
    void Observe() {
        // Without an active scene the name is empty, which counts as a change and is reported
        // once.
        engine::Scene* scene = host_.runtime().Scenes().GetActiveScene();
        const std::string name = scene ? scene->name() : std::string();
        if (name != scene_) {
            scene_ = name;
            Say("scene " + name);
        }
        // The manager's state is a menu matter, so it is not read in the level scene; screen_
        // keeps the last menu screen until the menu is back.
        if (GameManager* manager = GameManager::Instance(); manager && name != kLevelScene) {
            const State state = manager->GetCurrentActiveState();
            if (state != screen_) {
                screen_ = state;
                Say("screen " + std::string(engine::EnumName(state)));
            }
        }
    }

    // Runs frames until the menu shows `state`; false after `timeout` seconds of real time.
    bool WaitScreen(State state, double timeout) {
        // The deadline runs on unscaled time, so a game whose time scale is 0 still times out.
        const double until = host_.runtime().Time().unscaledTime + timeout;
        for (;;) {
            // Both are fetched anew each round, because a frame can change the scene. The screen
            // is tested before the deadline and before a step: one already showing costs no frame,
            // and one that comes up on the last frame still counts.
            GameManager* manager = GameManager::Instance();
            engine::Scene* scene = host_.runtime().Scenes().GetActiveScene();
            if (manager && scene && scene->name() == kMenuScene && manager->GetCurrentActiveState() == state)
                return true;
            if (host_.runtime().Time().unscaledTime >= until) {
                error = fmt::format("the {} screen did not come up within {:.0f} s (the screen is {})",
                                    engine::EnumName(state), timeout,
                                    manager ? engine::EnumName(manager->GetCurrentActiveState()) : "none");
                return false;
            }
            if (!Step()) return false;
        }
    }

    // The first loaded scene that has the path decides; later scenes are not searched, even when
    // the object found there carries no button.
    engine::Button* FindButton(const std::string& path) const {
        for (engine::Scene* scene : host_.runtime().Scenes().LoadedScenes()) {
            if (engine::GameObject* object = scene->FindPath(path))
                return object->GetComponent<engine::Button>();
        }
        return nullptr;
    }

    bool Press(const std::string& path) {
        // Every false return leaves a reason in `error`: no router, a press the router refused, or
        // a driver that stopped during the frame.
        auto* router = host_.runtime().TryGet<engine::UiRouter>();
        if (!router) {
            error = "the runtime has no UI router";
            return false;
        }
        const engine::PressResult result = router->PressButton(path);
        if (!result) {
            error = fmt::format("could not press \"{}\": {}", path, result.message);
            return false;
        }
        Say(fmt::format("press \"{}\"", path));
        // One frame runs after the press, so the caller looks at the game after it had a chance to
        // react.
        return Step();
    }

    std::string error;

  private:
    GameHost& host_;
    FrameDriver& driver_;
    std::ostream& out_;
    std::string scene_;
    State screen_ = State::INITIAL;
};

// Main menu to a running stage of `mission`; false with bot.error set, or `locked` when the level screen
// does not let the mission be chosen.
bool WalkToStage(Bot& bot, int mission, bool& locked) {
    // Serves both the first walk after boot and the return from a game-over screen, hence a longer
    // limit than the 10 s between menu screens.
    if (!bot.WaitScreen(State::MAIN_MENU, 60)) return false;
    // The panel is optional: when it is missing or its button cannot be pressed, the walk simply
    // goes on.
    if (engine::Button* close = bot.FindButton(kCrossPromoClose); close && close->IsInteractable()) {
        if (!bot.Press(kCrossPromoClose)) return false;
    }
    if (!bot.Press(kPlayButton) || !bot.WaitScreen(State::LEVEL_SELECTION, 10)) return false;
    const std::string button = MissionButton(mission);
    engine::Button* choice = bot.FindButton(button);
    if (!choice) {
        bot.error = fmt::format("the level screen has no button \"{}\"", button);
        return false;
    }
    // A locked mission also returns false, but the flag lets the caller print "refused" instead of
    // "failed". For mission 2 the text reads "mission 3 is locked: clear mission 2 first"; mission
    // 0 has no predecessor to name, so it gets its own text.
    if (!choice->IsInteractable()) {
        locked = true;
        bot.error = mission == 0 ? "mission 1 cannot be chosen on the level screen"
                                 : fmt::format("mission {} is locked: clear mission {} first",
                                               MissionNumberShown(mission), MissionNumberShown(mission - 1));
        return false;
    }
    if (!bot.Press(button) || !bot.WaitScreen(State::CHARACTER_SELECTION, 10)) return false;
    // The walk ends as soon as the loading screen shows; waiting for the level and playing it is
    // left to PlayStage.
    return bot.Press(kStartButton) && bot.WaitScreen(State::LOADING, 10);
}

// One row of the closing summary.
struct MissionResult {
    // Counted from 0; PrintSummary turns it into the number people read.
    int mission = 0;
    bool cleared = false;
    double seconds = 0;
    int deaths = 0;
    // The player's total after the mission, not what the mission earned.
    int coins = 0;
};

void PrintSummary(const std::vector<MissionResult>& results, std::ostream& out) {
    // The time column is 10 wide here and 9 plus the "s" in the rows, so the two line up; change
    // both together.
    out << fmt::format("{:<8} {:<8} {:>10} {:>7} {:>6}\n", "mission", "cleared", "game time", "deaths",
                       "coins");
    for (const MissionResult& r : results)
        out << fmt::format("{:<8} {:<8} {:>9.1f}s {:>7} {:>6}\n", MissionNumberShown(r.mission),
                           r.cleared ? "yes" : "no", r.seconds, r.deaths, r.coins);
    out.flush();
}

int Coins() {
    const DataManager* data = DataManager::Instance();
    return data ? data->TotalCoin.Get() : 0;
}

}  // namespace

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, const std::atomic<bool>* interrupt) {
    GameHost host;
    // Nothing has been played at this point, so a failed boot ends without a summary table.
    if (!host.Boot(options.host)) {
        out << "autoplay: the game could not boot\n";
        return 1;
    }
    FrameDriver driver(host, options.dt, options.maxFrames, interrupt);
    Bot bot(host, driver, out);
    // Looks once before any frame runs, so the scene the boot left active is reported ahead of the
    // first mission line.
    bot.Observe();

    // With a mission given, first and last are equal and the loop runs once; without one it runs
    // from 0 to 6.
    const int first = options.mission.value_or(0);
    const int last = options.mission.value_or(kMissionCount - 1);
    int cleared = 0;
    bool ok = true;
    std::vector<MissionResult> results;
    for (int mission = first; mission <= last; ++mission) {
        const int shown = MissionNumberShown(mission);
        bot.Say(fmt::format("== mission {}", shown));
        bool locked = false;
        if (!WalkToStage(bot, mission, locked)) {
            bot.Say((locked ? "refused: " : "failed: ") + bot.error);
            ok = false;
            break;
        }
        // The row is added only after the menu walk succeeded: a refused mission has none, while a
        // stage that was lost keeps one saying "no". The reference stays valid because nothing
        // else is appended during this round.
        MissionResult& result = results.emplace_back();
        result.mission = mission;
        PilotOptions pilotOptions;
        pilotOptions.stageTimeout = options.stageTimeout;
        LevelPilot pilot(host.runtime(), pilotOptions, [&](const std::string& note) { bot.Say(note); });
        const StageOutcome stage = PlayStage(host, driver, pilot, [&] { bot.Observe(); });
        result.seconds = stage.seconds;
        result.deaths = stage.deaths;
        // Taken here so a lost stage has a figure too; a cleared one reads it again once the
        // game-over screen is up.
        result.coins = Coins();
        if (!stage.cleared) {
            bot.Say(fmt::format("mission {} not cleared: {}", shown, stage.failure));
            ok = false;
            break;
        }
        bot.Say(fmt::format("stage clear: mission {} in {:.1f} s of play, {} death(s)", shown, stage.seconds,
                            stage.deaths));
        if (!bot.WaitScreen(State::GAME_OVER, 30)) {
            bot.Say("failed: " + bot.error);
            ok = false;
            break;
        }
        auto* gameOver = host.runtime().Scenes().FindObjectOfType<GameOverController>();
        // Clearing the stage is not enough: the picture must really be showing, parents included,
        // or the mission counts as not cleared.
        const bool complete = gameOver && gameOver->MissionCompleteSprite &&
                              gameOver->MissionCompleteSprite->activeInHierarchy();
        result.coins = Coins();
        bot.Say(fmt::format("game over screen: {}; coins {}",
                            complete ? "mission complete" : "no mission-complete picture", result.coins));
        if (!complete) {
            ok = false;
            break;
        }
        result.cleared = true;
        ++cleared;
        // Back is pressed only between missions; after the last one the run ends on the game-over
        // screen. If the press fails, the mission keeps its "yes" but the run returns 1.
        if (mission < last && !bot.Press(kGameOverBack)) {
            bot.Say("failed: " + bot.error);
            ok = false;
            break;
        }
    }
    // Every break in the loop lands here, so the driver is finished and the summary printed for
    // failed runs too.
    driver.Finish();
    // The total is the number of missions planned, not tried: stopping at the third of 0 to 6
    // gives "2 of 7".
    bot.Say(fmt::format("autoplay: {} of {} mission(s) cleared", cleared, last - first + 1));
    PrintSummary(results, out);
    // Last, so a run that cleared everything still ends on what went wrong.
    const std::string faults = host.Faults();
    if (!faults.empty()) bot.Say("autoplay: the run had " + faults);
    return ok && faults.empty() ? 0 : 1;
}

}  // namespace app::autoplay
