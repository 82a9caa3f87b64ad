// A writer process is killed with SIGKILL at random moments (while opening, writing or checkpointing);
// after each kill the store must open cleanly and hold every write the writer had acknowledged. Only
// the one write in flight at the kill may or may not have landed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <map>
#include <random>
#include <sstream>

#include "engine/store/PrefsStore.h"
#include "engine/store/support/StoreTestSupport.h"
#include "engine/store/writer/CrashScheme.h"

namespace {

using namespace std::chrono_literals;
using store_test::TempDir;

// "key text" lines of a dump, plus its status lines.
std::map<std::string, std::string> ParseDump(const std::string& output) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos) fields[line.substr(0, space)] = line.substr(space + 1);
    }
    return fields;
}

TEST(PrefsCrashTest, AKilledWriterLosesNoAcknowledgedWrite) {
    TempDir dir;
    std::mt19937 rng(0xce11b10c);
    // What each key must hold: the text of its last acknowledged (or observed) write.
    std::map<std::string, std::string> expected;
    for (int i = 0; i < crash_scheme::kKeys; ++i) expected[crash_scheme::KeyName(i)] = crash_scheme::kMissing;

    int next = 1;
    int acknowledged = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto killAfter = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40'000)(rng));
        store_test::Child writer =
            store_test::SpawnWriter({"crash", dir.path().string(), std::to_string(next)});
        std::string acks;
        store_test::ReadUntil(writer, std::chrono::steady_clock::now() + killAfter, acks);
        ::kill(writer.pid, SIGKILL);
        const auto rest = store_test::Finish(writer);
        acks += rest.output;  // lines already in the pipe were acknowledged before the kill
        ASSERT_TRUE(WIFSIGNALED(rest.status) && WTERMSIG(rest.status) == SIGKILL)
            << "the writer stopped by itself, status " << rest.status;

        int last = next - 1;
        std::istringstream lines(acks);
        for (std::string line; std::getline(lines, line) && !lines.eof();) {
            const int n = std::stoi(line);
            ASSERT_EQ(n, last + 1);
            last = n;
            expected[crash_scheme::KeyFor(n)] = crash_scheme::TextFor(n);
            ++acknowledged;
        }
        const int inFlight = last + 1;

        const auto dump = store_test::RunWriter({"dump", dir.path().string()});
        ASSERT_TRUE(WIFEXITED(dump.status) && WEXITSTATUS(dump.status) == 0) << dump.output;
        auto held = ParseDump(dump.output);
        ASSERT_EQ(held["persistent"], "1") << dump.output;
        ASSERT_EQ(held["errors"], "0") << dump.output;
        ASSERT_TRUE(dir.SetAside().empty()) << "the store was found damaged";
        for (int i = 0; i < crash_scheme::kKeys; ++i) {
            const std::string key = crash_scheme::KeyName(i);
            const bool inFlightHere = crash_scheme::KeyFor(inFlight) == key;
            if (inFlightHere && held[key] == crash_scheme::TextFor(inFlight)) {
                expected[key] = held[key];  // the unacknowledged write landed: fine
            }
            ASSERT_TRUE(held[key] == expected[key])
                << key << " holds " << held[key].substr(0, 40) << "..., expected "
                << expected[key].substr(0, 40) << "... after write " << last;
        }
        // Skip the in-flight number so no later write can be mistaken for it.
        next = inFlight + 1;
    }
    EXPECT_GT(acknowledged, 100) << "the writer was hardly ever killed mid-write";

    // Finally through this process: the store opens clean and closes clean.
    store_test::ErrorCapture errors;
    {
        auto store = engine::PrefsStore::Open(dir.path());
        for (const auto& [key, text] : expected) {
            const auto value = store->Find(key);
            EXPECT_EQ(value ? crash_scheme::Text(*value) : crash_scheme::kMissing, text) << key;
        }
    }
    EXPECT_TRUE(errors.Errors().empty());
    EXPECT_EQ(store_test::IntegrityCheck(dir.File()), "ok");
}

}  // namespace
