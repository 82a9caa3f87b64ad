// `cellblock autoplay` killed with SIGKILL at random moments, again and again on one data directory:
// the store must always open, unlocked levels must never be lost, and every stored value must be one
// the game writes (no torn or half-committed value survives a kill).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/support/AppTestSupport.h"
#include "engine/store/PrefsStore.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Row {
    int type = -1;
    std::string storage;  // SQLite's typeof(value)
    std::string text;
};

// Every row of the store file, read directly so nothing is hidden behind the store's own checks.
std::map<std::string, Row> ReadRows(const fs::path& file) {
    std::map<std::string, Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), CAST(value AS TEXT) FROM prefs", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot read " << file << ": " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
            rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                Row{sqlite3_column_int(stmt, 1), reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)),
                    text ? text : ""};
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Starts `cellblock -q autoplay` on `dataDir` with its output discarded.
pid_t StartAutoplay(const fs::path& dataDir, int seed) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string dir = dataDir.string();
        const std::string seedText = std::to_string(seed);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(CELLBLOCK_EXE, CELLBLOCK_EXE, "-q", "autoplay", "--data-dir", dir.c_str(), "--content",
              CELLBLOCK_CONTENT_DIR, "--offline", "--seed", seedText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST(KillTest, ProgressSurvivesRepeatedKills) {
    app::test::TempDir dir;
    const fs::path dataDir = dir / "data";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> lifetimeMs(150, 4000);
    const std::regex levelKey("Level[0-9]+");

    std::set<std::string> keysSoFar;
    int rounds = 0;
    int killed = 0;
    const auto deadline = std::chrono::steady_clock::now() + 45s;
    while (rounds < 15 && std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        SCOPED_TRACE("round " + std::to_string(rounds));
        const pid_t pid = StartAutoplay(dataDir, rounds);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
        if (kill(pid, SIGKILL) == 0) ++killed;
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (!WIFSIGNALED(status)) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }

        // The store opens as the game opens it, and nothing was found damaged and set aside.
        ASSERT_NE(engine::PrefsStore::Open(dataDir), nullptr);
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "prefs.sqlite" || name == "prefs.sqlite-wal" || name == "prefs.sqlite-shm")
                << "unexpected file " << name << " (a store set aside as damaged?)";
        }
        if (!fs::exists(dataDir / "prefs.sqlite")) continue;

        const std::map<std::string, Row> rows = ReadRows(dataDir / "prefs.sqlite");
        std::set<std::string> keys;
        for (const auto& [key, row] : rows) {
            keys.insert(key);
            SCOPED_TRACE(key + " = " + row.text);
            // The value's storage matches the type the game wrote it as.
            switch (row.type) {
                case 0:
                    EXPECT_EQ(row.storage, "integer");
                    break;
                case 1:
                    EXPECT_TRUE(row.storage == "real" || row.storage == "null");
                    break;
                case 2:
                    EXPECT_EQ(row.storage, "text");
                    break;
                default:
                    ADD_FAILURE() << "unknown type " << row.type;
            }
            // Unlocks are only ever written as 1; coins are a non-negative count.
            if (std::regex_match(key, levelKey)) {
                EXPECT_EQ(row.type, 0);
                EXPECT_EQ(row.text, "1");
            }
            if (key == "TotalCoin") {
                EXPECT_EQ(row.type, 0);
                EXPECT_GE(std::stoll(row.text), 0);
            }
        }
        // Nothing the game wrote before is gone: no unlock is lost, progress never goes back.
        for (const std::string& key : keysSoFar) EXPECT_TRUE(keys.count(key)) << key << " was lost";
        keysSoFar.insert(keys.begin(), keys.end());
    }
    EXPECT_GT(killed, 0) << "no run was still going when its kill came";
    bool anyLevel = false;
    for (const std::string& key : keysSoFar) anyLevel = anyLevel || std::regex_match(key, levelKey);
    EXPECT_TRUE(anyLevel) << "the runs never unlocked a level, so nothing was shown to survive";
}

}  // namespace
