/*
 * Plays one mission from boot to outcome in a single call and returns the notes, errors and result
 * as plain data. A log listener writes into the result from before the boot, so errors while
 * starting are kept too. The mission must be selected before the level scene is loaded, and the
 * pilot then plays through the same host and driver. Failures before the stage are reported in the
 * outcome's failure text, not by throwing or asserting.
 */
#include "e2e/support/Playthrough.h"

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/SettingsLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioSystem.h"
#include "game/shell/DataManager.h"

namespace e2etest {

std::filesystem::path FixtureContent() {
    return std::filesystem::path(CELLBLOCK_SOURCE_DIR) / "tests/e2e/fixtures";
}

// Matches any part of a note, case included, so a test can name just the telling words.
bool Playthrough::Noted(const std::string& text) const {
    for (const auto& note : notes)
        if (note.find(text) != std::string::npos) return true;
    return false;
}

std::string Playthrough::Transcript() const {
    std::string out;
    for (const auto& note : notes) out += "  " + note + "\n";
    for (const auto& error : errors) out += "  [error] " + error + "\n";
    return out;
}

Playthrough PlayMission(const std::filesystem::path& contentDir, int mission, const PlayOptions& play) {
    Playthrough run;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // The listener holds a reference to the local result, so both ways out of this function clear
    // it before returning.
    engine::Log::SetListener([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) run.errors.emplace_back(message);
    });
    app::GameHost host;
    app::HostOptions options;
    options.contentDir = contentDir;
    options.seed = play.seed;
    options.offline = true;
    std::string settingsError;
    // Content without a settings file keeps the default settings. A file that fails to load skips
    // the boot, so its error is not overwritten by the boot's.
    if (std::filesystem::exists(contentDir / "settings.json") &&
        !app::LoadSettingsFile(contentDir / "settings.json", options.settings, settingsError)) {
        run.outcome.failure = settingsError;
    } else if (!host.Boot(options)) {
        run.outcome.failure = "the game did not boot";
    }
    if (!run.outcome.failure.empty()) {
        engine::Log::SetListener({});
        return run;
    }
    host.runtime().Get<engine::AudioSystem>().recorder()->StartRecording();  // for tests that listen
    // Frames enough for a long stage at 1/60 s, and a few for the boot and the menu.
    app::FrameDriver driver(host, 1.0 / 60.0, static_cast<std::int64_t>((play.stageSeconds + 120) * 60));
    // At 1/60 s a frame, 60 * 30 = 1800 frames are 30 s of game time; the loop ends sooner once
    // the store is there.
    for (int frame = 0; frame < 60 * 30 && !DataManager::Instance(); ++frame) driver.Step();
    if (DataManager* data = DataManager::Instance()) {
        data->selectedMission = mission;
        host.runtime().Scenes().LoadScene(app::autoplay::kLevelScene);
        app::autoplay::PilotOptions pilotOptions;
        pilotOptions.stageTimeout = play.stageSeconds;
        pilotOptions.hurried = play.hurried;
        app::autoplay::LevelPilot pilot(host.runtime(), pilotOptions,
                                        [&](const std::string& note) { run.notes.push_back(note); });
        // The hook is optional, and calling an empty std::function would throw, hence the test on
        // each frame.
        run.outcome = app::autoplay::PlayStage(host, driver, pilot, [&] {
            if (play.everyFrame) play.everyFrame(host.runtime());
        });
    } else {
        run.outcome.failure = "no DataManager came up within 30 s of booting";
    }
    // Finished before the listener is cleared, so errors logged while finishing still reach the
    // result.
    driver.Finish();
    engine::Log::SetListener({});
    return run;
}

}  // namespace e2etest
