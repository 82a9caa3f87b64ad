/*
 * Checks what callers of PrefsStore rely on: typed reads with defaults, values that come back
 * unchanged after a reopen, trace records for writes, and the copying of the log into the database
 * file. Tests of plain read and write rules use a store in memory, while those about the file use
 * a temporary folder and mostly close the store in an inner block, then open the folder again, so
 * that what they read came from disk. Where errors matter, an ErrorCapture is set up before the
 * open it watches. The last tests cover how a Runtime's data directory picks the store behind
 * Prefs(), and the background checkpoints.
 */
#include "engine/core/Trace.h"
#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/store/support/StoreTestSupport.h"

namespace {

using engine::PrefsStore;
using store_test::ErrorCapture;
using store_test::TempDir;

TEST(PrefsStoreTest, MissingKeysGiveTheDefaults) {
    auto store = PrefsStore::InMemory();
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_EQ(store->GetInt("coins", 42), 42);
    EXPECT_EQ(store->GetFloat("volume"), 0.0f);
    EXPECT_EQ(store->GetFloat("volume", 0.8f), 0.8f);
    EXPECT_EQ(store->GetString("name"), "");
    EXPECT_EQ(store->GetString("name", "Prisoner"), "Prisoner");
    EXPECT_FALSE(store->HasKey("coins"));
    // Find takes no default; its empty result tells a missing key from a stored zero or empty
    // string.
    EXPECT_FALSE(store->Find("coins"));
}

// A key answers only to the type it was last written with; every other read gives the default.
TEST(PrefsStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    // The defaults -1 and "d" differ from the stored values, so a converted value could not pass
    // for one: reading the int 7 as a float must give -1, not 7.
    auto store = PrefsStore::InMemory();
    store->SetInt("i", 7);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "12");
    EXPECT_EQ(store->GetInt("i", -1), 7);
    EXPECT_EQ(store->GetFloat("i", -1), -1);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetFloat("f", -1), 2.5f);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1) << "a string holding digits is still a string";
    EXPECT_EQ(store->GetFloat("s", -1), -1);
    EXPECT_EQ(store->GetString("s", "d"), "12");

    store->SetString("i", "now text");  // a write of another type replaces the old value and type
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST(PrefsStoreTest, OverwriteAndDelete) {
    auto store = PrefsStore::InMemory();
    store->SetInt("coins", 1);
    store->SetInt("coins", 2);
    EXPECT_EQ(store->GetInt("coins"), 2);
    store->SetInt("level", 3);
    store->DeleteKey("coins");
    // Deleting a key that does not exist must do no harm.
    store->DeleteKey("never-written");
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    EXPECT_EQ(store->GetInt("level"), 3);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("level"));
    store->SetInt("coins", 5);  // the store stays usable after clearing
    EXPECT_EQ(store->GetInt("coins"), 5);
}

// Values that could be mangled on the way to SQLite and back.
TEST(PrefsStoreTest, ValuesSurviveCloseAndReopen) {
    TempDir dir;
    ErrorCapture errors;
    // The length is given because the constructor would otherwise stop at the NUL and keep only
    // "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = PrefsStore::Open(dir.path());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), dir.File());
        store->SetInt("max", INT_MAX);
        store->SetInt("min", INT_MIN);
        store->SetFloat("tenth", 0.1f);
        // SQLite turns a bound NaN into NULL, so this value does not survive a plain double column
        // by itself.
        store->SetFloat("nan", std::nanf(""));
        store->SetString("empty", "");
        store->SetString("nul", withNul);
        store->SetString("utf8", "Gefängnis — 監獄");
        // A default string_view has a null data pointer, and SQLite binds a null text pointer as
        // NULL, not as empty text. The key must still be found as "" after the reopen.
        store->SetString(std::string_view{}, "empty key");
        store->SetInt("retyped", 1);
        store->SetString("retyped", "text");
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
        store->SetInt("overwritten", 1);
        store->SetInt("overwritten", 2);
    }
    auto store = PrefsStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    // Compared exactly: a float widened to a double and narrowed again is the same float.
    EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
    // NaN is unequal even to itself, so it needs isnan; the default 0 shows that the NaN came from
    // the store.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0)));
    EXPECT_TRUE(store->HasKey("empty"));
    // The default "d" tells a stored empty string from a missing key.
    EXPECT_EQ(store->GetString("empty", "d"), "");
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("utf8"), "Gefängnis — 監獄");
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_EQ(store->GetInt("retyped", -1), -1);
    EXPECT_EQ(store->GetString("retyped"), "text");
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetInt("overwritten"), 2);
    EXPECT_TRUE(errors.Errors().empty());
}

TEST(PrefsStoreTest, DeleteAllReachesTheFile) {
    TempDir dir;
    {
        auto store = PrefsStore::Open(dir.path());
        store->SetInt("a", 1);
        store->SetString("b", "x");
        store->DeleteAll();
        // Written after the clear, so the reopened file must show both that the old rows went and
        // that the order of the two steps was kept.
        store->SetInt("c", 3);
    }
    auto store = PrefsStore::Open(dir.path());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 3);
}

TEST(PrefsStoreTest, OpenCreatesTheDataDirectoryAndAWalFile) {
    TempDir dir;
    // Neither "a" nor "b" exists yet, so the open has to create both levels. The store closes at
    // the end of the block, before the file is inspected.
    const auto nested = dir.path() / "a" / "b";
    { PrefsStore::Open(nested)->SetInt("k", 1); }
    ASSERT_TRUE(std::filesystem::exists(nested / "prefs.sqlite"));
    EXPECT_EQ(store_test::IntegrityCheck(nested / "prefs.sqlite"), "ok");
    // WAL mode is recorded in the database file itself, so a plain connection that never asked for
    // it reports it too.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((nested / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(PrefsStoreTest, ADataDirectoryThatCannotBeMadeKeepsValuesInMemory) {
    TempDir dir;
    // A regular file stands where a parent directory is needed, so creating the directory fails
    // whatever the user's permissions, even for root.
    store_test::WriteFile(dir.path() / "file", "not a directory");
    ErrorCapture errors;
    auto store = PrefsStore::Open(dir.path() / "file" / "data");
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("coins", 4);
    EXPECT_EQ(store->GetInt("coins"), 4);
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_NE(errors.Errors()[0].find("cannot create data directory"), std::string::npos);
}

// Each write is a `prefs` record with its natural JSON value; removals record a null value.
TEST(PrefsStoreTest, WritesAreTraced) {
    engine::Runtime runtime{engine::RuntimeOptions{}};
    std::vector<std::string> records;
    runtime.GetTrace().SetObserver([&](const nlohmann::ordered_json& line) {
        // dump() gives JSON text, so strings keep their quotes while numbers and null stand bare.
        if (line["type"] == "prefs") records.push_back(line["key"].dump() + "=" + line["value"].dump());
    });
    auto store = PrefsStore::InMemory();
    store->SetInt("coins", 5);
    // The record must read 0.1; the float simply widened to a double would print as
    // 0.10000000149011612.
    store->SetFloat("volume", 0.1f);
    store->SetString("name", "Rook");
    store->DeleteKey("coins");
    store->DeleteKey("coins");  // nothing left to remove: no record
    store->SetInt("b", 1);
    // Removes three keys and records a null for each in key order (b, name, volume), not in the
    // order they were written.
    store->DeleteAll();
    EXPECT_EQ(records, (std::vector<std::string>{"\"coins\"=5", "\"volume\"=0.1", "\"name\"=\"Rook\"",
                                                 "\"coins\"=null", "\"b\"=1", "\"b\"=null", "\"name\"=null",
                                                 "\"volume\"=null"}));
}

TEST(PrefsStoreTest, InstallStoreFollowsTheDataDirectory) {
    TempDir dir;
    {
        engine::RuntimeOptions options;
        options.dataDir = dir.path();
        engine::Runtime runtime{options};
        engine::InstallStore(runtime);
        ASSERT_TRUE(engine::Prefs().IsPersistent());
        EXPECT_EQ(engine::Prefs().FilePath(), dir.File());
        engine::Prefs().SetInt("coins", 9);
    }
    // The runtime has ended by now, so the 9 is read from the file by a separate store.
    EXPECT_EQ(PrefsStore::Open(dir.path())->GetInt("coins"), 9);

    // No data directory is set here, so installing again must leave Prefs() with a store in memory
    // instead of the earlier one on disk.
    engine::Runtime runtime{engine::RuntimeOptions{}};
    engine::InstallStore(runtime);
    EXPECT_FALSE(engine::Prefs().IsPersistent());
}

// The background connection copies the WAL into the database file while the store stays open, once
// on its period and once on the writer's WAL-length signal.
TEST(PrefsStoreTest, TheCheckpointerCopiesTheWalBackWithoutAClose) {
    struct Case {
        const char* name;
        std::chrono::milliseconds period;
        int walPages;
    };
    // Each case puts the other trigger out of reach: 1 << 30 pages is far more than the test
    // writes, and a period of one hour outlasts the ten-second deadline.
    for (const Case& c : {Case{"period", std::chrono::milliseconds(20), 1 << 30},
                          Case{"wal length", std::chrono::hours(1), 16}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        engine::PrefsStoreOptions options;
        options.checkpointPeriod = c.period;
        options.checkpointWalPages = c.walPages;
        auto store = PrefsStore::Open(dir.path(), options);
        const auto initial = std::filesystem::file_size(dir.File());
        // The values come to 100,000 bytes, more than the 65,536 in 16 pages of 4096, and twice
        // the growth waited for below, so a checkpoint that copies only part of the log can still
        // be enough.
        for (int i = 0; i < 100; ++i) store->SetString("row" + std::to_string(i), std::string(1000, 'r'));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The store stays open throughout the wait, so the growth cannot come from the copy made
        // at close. The loop also ends at the deadline, and the check after it then reports the
        // failure.
        while (std::filesystem::file_size(dir.File()) < initial + 50'000 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(std::filesystem::file_size(dir.File()), initial + 50'000);
    }
}

}  // namespace
