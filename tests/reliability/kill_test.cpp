// `cellblock autoplay` killed with SIGKILL again and again on one data directory, each time just after
// it has acknowledged a chosen number of store writes: the store must always open, no acknowledged
// write may be lost or torn, and every stored value must be one the game writes.
//
// The run's trace is the writer's acknowledgement: the store traces a write only after committing it,
// and the trace reaches the test through a pipe. The test waits on those lines, never on the clock, so
// it kills at the same points of the game and asserts the same whatever the machine's speed.
//
// Every ctest runs a few rounds on one data directory; the soak tier runs a thousand
// (CELLBLOCK_KILL_ROUNDS) as independent chains of rounds side by side (CELLBLOCK_KILL_CHAINS), each on
// a data directory of its own, and reads the figures the test prints at its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/support/AppTestSupport.h"
#include "engine/store/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The positive whole number the environment variable `name` holds, else `fallback`.
int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

struct Row {
    int type = -1;
    std::string storage;  // SQLite's typeof(value)
    std::string text;
    bool operator==(const Row&) const = default;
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

// Whether the stored row holds `value` as the trace printed it.
bool Holds(const Row& row, const Json& value) {
    if (value.is_number_integer()) return row.type == 0 && row.text == std::to_string(value.get<long long>());
    if (value.is_number_float())
        return row.type == 1 && static_cast<float>(std::stod(row.text)) == value.get<float>();
    return value.is_string() && row.type == 2 && row.text == value.get<std::string>();
}

// A `cellblock -q autoplay` on `dataDir` whose trace comes back through `trace`, output discarded.
struct Autoplay {
    pid_t pid = -1;
    std::FILE* trace = nullptr;

    Autoplay(const fs::path& dataDir, int seed) {
        // Close-on-exec, so that the runs of other chains never hold this pipe open; and everything the
        // child needs is made before the fork, which copies only this thread.
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        const std::string dir = dataDir.string();
        const std::string seedText = std::to_string(seed);
        pid = fork();
        if (pid == 0) {
            // The read end may itself be descriptor 3: closed first, it cannot close the trace's.
            close(ends[0]);
            if (ends[1] == 3) {
                fcntl(3, F_SETFD, 0);
            } else {
                dup2(ends[1], 3);
            }
            const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execl(CELLBLOCK_EXE, CELLBLOCK_EXE, "-q", "autoplay", "--data-dir", dir.c_str(), "--content",
                  CELLBLOCK_CONTENT_DIR, "--offline", "--seed", seedText.c_str(), "--trace", "/dev/fd/3",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        trace = fdopen(ends[0], "r");
    }
    ~Autoplay() {
        if (trace) std::fclose(trace);
    }
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // The next store write the run acknowledged, as {"key":..,"value":..}; nothing once the run is gone.
    std::optional<Json> NextWrite() {
        char* line = nullptr;
        size_t capacity = 0;
        std::optional<Json> write;
        while (!write && getline(&line, &capacity, trace) > 0) {
            Json record = Json::parse(line, nullptr, false);
            if (record.is_object() && record.value("type", "") == "prefs") write = std::move(record);
        }
        std::free(line);
        return write;
    }
};

// What a chain of rounds saw.
struct Figures {
    int rounds = 0;
    int killed = 0;
    long long acknowledged = 0;
    int lost = 0;
    int inFlightCommitted = 0;  // rounds where the write in flight at the kill was found committed
    std::size_t keysAtEnd = 0;
    bool anyLevel = false;
};

// Rounds `first` to `last` on one data directory, each run killed after a number of acknowledged writes
// drawn from `seed`.
void KillChain(const fs::path& dataDir, int first, int last, unsigned seed, Figures& figures) {
    const fs::path storeFile = dataDir / engine::PrefsStore::kFileName;
    // A full run acknowledges some fifty writes, a burst at each mission's start and clear: early kills
    // land in the boot and the first stages, later ones in the last missions.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> acknowledgedBeforeKill(1, 50);
    const std::regex levelKey("Level[0-9]+");

    std::map<std::string, Row> before;
    for (int round = first; round <= last; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ++figures.rounds;
        const int killAfter = acknowledgedBeforeKill(random);
        Autoplay run(dataDir, round);
        ASSERT_GT(run.pid, 0);
        ASSERT_NE(run.trace, nullptr);
        // The last acknowledged value of each key written in this round.
        std::map<std::string, Json> written;
        int acknowledged = 0;
        auto note = [&](const Json& write) {
            ++acknowledged;
            written[write["key"].get<std::string>()] = write["value"];
        };
        while (acknowledged < killAfter) {
            std::optional<Json> write = run.NextWrite();
            if (!write) break;
            note(*write);
        }
        if (kill(run.pid, SIGKILL) == 0) ++figures.killed;
        int status = 0;
        ASSERT_EQ(waitpid(run.pid, &status, 0), run.pid);
        if (!WIFSIGNALED(status)) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        // Writes acknowledged between the chosen one and the kill are still in the pipe.
        while (std::optional<Json> write = run.NextWrite()) note(*write);

        // The store opens as the game opens it, and nothing was found damaged and set aside.
        ASSERT_NE(engine::PrefsStore::Open(dataDir), nullptr);
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "prefs.sqlite" || name == "prefs.sqlite-wal" || name == "prefs.sqlite-shm")
                << "unexpected file " << name << " (a store set aside as damaged?)";
        }
        const std::map<std::string, Row> rows = ReadRows(storeFile);

        // Each key holds its last acknowledged write, or what it held before the round when the round
        // wrote none. The game never deletes a key, so none may be missing; only the one write in flight
        // when the kill came may have committed unacknowledged, changing or adding one key.
        std::set<std::string> keys;
        for (const auto& entry : before) keys.insert(entry.first);
        for (const auto& entry : rows) keys.insert(entry.first);
        for (const auto& entry : written) keys.insert(entry.first);
        std::vector<std::string> differing;
        for (const std::string& key : keys) {
            const auto row = rows.find(key);
            const auto write = written.find(key);
            const auto old = before.find(key);
            if (row == rows.end()) {
                ++figures.lost;
                ADD_FAILURE() << key << " was lost";
            } else if (write != written.end() ? !Holds(row->second, write->second)
                                              : old == before.end() || row->second != old->second) {
                differing.push_back(key);
            }
        }
        figures.acknowledged += acknowledged;
        if (differing.size() == 1) ++figures.inFlightCommitted;
        EXPECT_LE(differing.size(), 1u) << "after " << acknowledged << " acknowledged writes, these keys "
                                        << "differ from them: " << testing::PrintToString(differing);

        for (const auto& [key, row] : rows) {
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
                figures.anyLevel = true;
                EXPECT_EQ(row.type, 0);
                EXPECT_EQ(row.text, "1");
            }
            if (key == "TotalCoin") {
                EXPECT_EQ(row.type, 0);
                EXPECT_GE(std::stoll(row.text), 0);
            }
        }
        before = rows;
    }
    figures.keysAtEnd = before.size();
}

TEST(KillTest, AcknowledgedWritesSurviveRepeatedKills) {
    const int rounds = FromEnvironment("CELLBLOCK_KILL_ROUNDS", 15);
    const int chains = std::min(FromEnvironment("CELLBLOCK_KILL_CHAINS", 1), rounds);
    app::test::TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    std::vector<Figures> figures(static_cast<std::size_t>(chains));
    {
        std::vector<std::jthread> running;
        for (int chain = 0; chain < chains; ++chain) {
            // Rounds spread evenly, numbered on across the chains: each run has a seed of its own.
            const int first = 1 + chain * rounds / chains;
            const int last = (chain + 1) * rounds / chains;
            running.emplace_back(KillChain, dir / ("data" + std::to_string(chain)), first, last,
                                 20261223u + static_cast<unsigned>(chain), std::ref(figures[chain]));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Figures all;
    std::string keysAtEnd;
    for (const Figures& f : figures) {
        all.rounds += f.rounds;
        all.killed += f.killed;
        all.acknowledged += f.acknowledged;
        all.lost += f.lost;
        all.inFlightCommitted += f.inFlightCommitted;
        all.anyLevel = all.anyLevel || f.anyLevel;
        keysAtEnd += (keysAtEnd.empty() ? "" : "/") + std::to_string(f.keysAtEnd);
    }
    std::printf(
        "kill test: %d rounds in %d chain(s), %d killed with SIGKILL, %d ended before their kill; "
        "%lld acknowledged writes, %d keys lost; the write in flight was found committed after %d "
        "kills; keys stored at the end %s; %.1f s\n",
        all.rounds, chains, all.killed, all.rounds - all.killed, all.acknowledged, all.lost,
        all.inFlightCommitted, keysAtEnd.c_str(), seconds);
    EXPECT_EQ(all.rounds, rounds) << "a chain stopped early";
    EXPECT_GT(all.killed, 0) << "every run ended before its kill";
    EXPECT_TRUE(all.anyLevel) << "the runs never unlocked a level, so nothing was shown to survive";
}

}  // namespace
