#pragma once
// A game runtime for tests: the engine, packages and game set up as the host does, the fixture scenes
// of tests/game/fixtures as the build list, every trace record collected, and frames driven at 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace gametest {

// Where the fixture content lives (scenes/, prefabs/, missions/).
std::filesystem::path FixtureDir();

class GameFixture : public ::testing::Test {
  protected:
    GameFixture();
    ~GameFixture() override;

    // Replaces the runtime with a fresh one (an empty data dir keeps the store in memory).
    void Restart(const std::filesystem::path& dataDir = {}, std::uint64_t seed = 1);
    engine::Runtime& rt() { return *runtime_; }
    // Ends the runtime now; a fixture whose members its scene objects point at calls it in its destructor.
    void Shutdown();

    void Frames(int n);
    // Runs frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(double seconds);
    // Runs frames until game time reaches `time` (the time scale must not be 0).
    void UntilGameTime(double time);

    // An empty loaded scene built in code, active when none is.
    engine::Scene& NewScene(const std::string& name) { return rt().Scenes().CreateScene(name); }
    // Loads a fixture scene by name now, as a single load at the end of a frame.
    void LoadScene(const std::string& name);

    // Trace records of one type, in order.
    std::vector<nlohmann::ordered_json> Records(const std::string& type) const;
    // The values of one field of the records of one type.
    std::vector<std::string> Values(const std::string& type, const std::string& field) const;
    // The calls the game made into the ads managers, in order: the `ads` records without the SDK's own
    // callbacks (named "On...") and the managers' handlers (which carry a format).
    std::vector<std::string> AdsManagerCalls() const;
    void ClearRecords() { records_.clear(); }

    static constexpr double kDt = 1.0 / 60.0;

  private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<nlohmann::ordered_json> records_;
};

}  // namespace gametest
