// `cellblock autoplay` on the shipped content: it walks the menus by their buttons, clears missions 1
// to 7 in order on one data directory (each clear unlocking the next), sums them up in a table, and
// refuses a mission that is still locked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Cli.h"
#include "engine/core/Log.h"

namespace {

class AutoplayTest : public ::testing::Test {
  protected:
    AutoplayTest()
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("cellblock-autoplay-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dataDir_);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    }
    ~AutoplayTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Runs `cellblock -q autoplay ARGS --data-dir DIR --content CONTENT --offline --seed 5`.
    int Autoplay(std::vector<std::string> args) {
        std::vector<std::string> argv = {"cellblock", "-q", "autoplay"};
        argv.insert(argv.end(), args.begin(), args.end());
        for (const char* a :
             {"--data-dir", "", "--content", CELLBLOCK_CONTENT_DIR, "--offline", "--seed", "5"})
            argv.emplace_back(a);
        argv[argv.size() - 6] = dataDir_.string();
        std::vector<const char*> raw;
        for (const auto& a : argv) raw.push_back(a.c_str());
        out.str("");
        err.str("");
        const char* const environment[] = {nullptr};
        app::ProcessContext process{environment, nullptr};
        return app::RunCli(static_cast<int>(raw.size()), raw.data(), out, err, process);
    }

    std::ostringstream out, err;

  private:
    std::filesystem::path dataDir_;
};

TEST_F(AutoplayTest, ClearsEveryMissionInOrderThroughTheMenus) {
    ASSERT_EQ(Autoplay({}), 0) << out.str() << err.str();
    const std::string transcript = out.str();
    for (int mission = 0; mission < 7; ++mission) {
        const std::string button =
            "press \"UGUI Root/Level_Screen/Missions/Mission_" + std::to_string(mission + 1) + "/Button\"";
        EXPECT_NE(transcript.find(button), std::string::npos) << button << "\n" << transcript;
        EXPECT_NE(transcript.find("stage clear: mission " + std::to_string(mission + 1)), std::string::npos)
            << transcript;
    }
    EXPECT_NE(transcript.find("screen GAME_OVER"), std::string::npos);
    EXPECT_NE(transcript.find("autoplay: 7 of 7 mission(s) cleared"), std::string::npos) << transcript;
    // The closing table: a header and one row per mission, numbered as the menu numbers them.
    const std::size_t table = transcript.find("mission  cleared   game time  deaths  coins\n");
    ASSERT_NE(table, std::string::npos) << transcript;
    std::istringstream rows(transcript.substr(table));
    std::string line;
    std::getline(rows, line);
    for (int shown = 1; shown <= 7; ++shown) {
        ASSERT_TRUE(std::getline(rows, line)) << transcript;
        std::istringstream row(line);
        int number = 0, deaths = -1, coins = -1;
        std::string cleared, time;
        row >> number >> cleared >> time >> deaths >> coins;
        EXPECT_EQ(number, shown) << line;
        EXPECT_EQ(cleared, "yes") << line;
        EXPECT_TRUE(time.ends_with('s') && std::stod(time) > 0) << line;
        EXPECT_GE(deaths, 0) << line;
        EXPECT_GE(coins, 0) << line;
    }
}

TEST_F(AutoplayTest, RefusesALockedMissionAndPlaysAnOpenOne) {
    EXPECT_EQ(Autoplay({"--mission", "3"}), 1);
    EXPECT_NE(out.str().find("refused: mission 3 is locked: clear mission 2 first"), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("stage started"), std::string::npos) << out.str();

    // Clearing mission 1 opens mission 2 on the same data directory, and only mission 2.
    ASSERT_EQ(Autoplay({"--mission", "1"}), 0) << out.str();
    EXPECT_NE(out.str().find("press \"UGUI Root/Level_Screen/Missions/Mission_1/Button\""),
              std::string::npos);
    EXPECT_EQ(Autoplay({"--mission", "2"}), 0) << out.str();
    EXPECT_EQ(Autoplay({"--mission", "4"}), 1) << out.str();
    // The menu's numbers are the only ones a person can ask for.
    EXPECT_NE(Autoplay({"--mission", "0"}), 0);
    EXPECT_NE(err.str().find("--mission"), std::string::npos) << err.str();
    EXPECT_NE(Autoplay({"--mission", "8"}), 0);
}

// A run whose trace cannot be written fails even though its mission was cleared, and says why last.
TEST_F(AutoplayTest, ARunWithAnUnwritableTraceExitsNonZero) {
    EXPECT_EQ(Autoplay({"--mission", "1", "--trace", "/dev/full"}), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("autoplay: 1 of 1 mission(s) cleared"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("autoplay: the run had a trace file that could not be written\n")) << text;
}

}  // namespace
