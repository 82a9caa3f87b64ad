#pragma once
// A whole game runtime for the online tests: the engine, packages and game set up as the host does,
// settings pointing CONTENT_SERVER_URL at a loopback server, the online fixture scenes as the build
// list, every log line collected, and frames of 1/60 s run until a condition holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"

namespace onlinetest {

// tests/game/online/fixtures (scenes/ with Boot and Menu).
std::filesystem::path FixtureDir();
// The repository's content/ folder.
std::filesystem::path ContentDir();

class OnlineFixture : public ::testing::Test {
  protected:
    OnlineFixture();
    ~OnlineFixture() override;

    // A fresh runtime with these settings over `contentDir`; `reachable` false starts it offline.
    void MakeRuntime(engine::Settings settings, bool reachable = true,
                     const std::filesystem::path& contentDir = FixtureDir());
    // Settings with CONTENT_SERVER_URL = `base` and short web time-outs.
    static engine::Settings SettingsFor(const std::string& base);
    engine::Runtime& rt() { return *runtime_; }
    void Shutdown();

    void Frames(int n);
    // Runs frames (with a short real sleep each) until `done` holds or 10 s of wall time have passed.
    bool RunUntil(const std::function<bool()>& done);
    // Loads a scene by name now, as a single load at the end of a frame.
    void LoadScene(const std::string& name);

    // Every log line so far as "level: message".
    std::vector<std::string> Logged() const;
    // The first log line containing `part`, or "" when none does.
    std::string LoggedLine(const std::string& part) const;
    void ClearLog();

    static constexpr double kDt = 1.0 / 60.0;

  private:
    std::unique_ptr<engine::Runtime> runtime_;
    mutable std::mutex logMutex_;  // server threads log too
    std::vector<std::string> log_;
};

}  // namespace onlinetest
