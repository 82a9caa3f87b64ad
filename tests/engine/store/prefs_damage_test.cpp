// A damaged store file is set aside and the game starts from the defaults; a lock held elsewhere or
// a failing disk never costs the player the file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "engine/store/PrefsStore.h"
#include "engine/store/support/StoreTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/ReadFile.h"

namespace {

using engine::PrefsStore;
using store_test::ErrorCapture;
using store_test::TempDir;
using store_test::WriteFile;
using testsupport::ReadFile;

// The same n and seed give the same bytes each time, so a test can build the content again to
// compare it instead of keeping a copy.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    return bytes;
}

// A closed store with enough rows to span many pages.
void Populate(const TempDir& dir) {
    // The store goes out of scope when this returns, so callers damage a file that no store holds
    // open. The 300 values of 200 characters come to 60,000 bytes, nearly 15 pages of 4096, which
    // is more than the 8 pages the "corrupted pages" case asks for.
    auto store = PrefsStore::Open(dir.path());
    store->SetInt("coins", 7);
    for (int i = 0; i < 300; ++i) store->SetString("filler" + std::to_string(i), std::string(200, 'f'));
}

// Runs SQL over a connection of its own, past PrefsStore, so a test can put rows and tables in the
// file that the store would not write. A failed ASSERT leaves this function only; the calling test
// goes on.
void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Each case opens the folder twice after the damage. The first open must report it once, move the
// old file away and start empty; the second must find the replacement in order, with the value
// written in between.
TEST(PrefsDamageTest, ADamagedFileIsSetAsideAndTheGameStartsFromDefaults) {
    struct Case {
        const char* name;
        // Receives the path of a closed store file and leaves something unusable at that same
        // path.
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"garbage", [](const auto& f) { WriteFile(f, RandomBytes(std::filesystem::file_size(f), 1)); }},
        {"truncated to half",
         [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
        {"truncated inside the header", [](const auto& f) { std::filesystem::resize_file(f, 60); }},
        {"corrupted pages",
         [](const auto& f) {
             std::string bytes = ReadFile(f);
             // The replaced range ends at page 7 (3 + 4), so a file of more than 8 pages holds all
             // of it and the replacement changes bytes without lengthening the file.
             ASSERT_GT(bytes.size(), 8u * 4096);
             // Bytes 12288 to 28671 change. The first page with the SQLite header stays whole, so
             // the file still looks like a database and the damage shows only when later pages are
             // read.
             bytes.replace(3 * 4096, 4 * 4096, RandomBytes(4 * 4096, 2));
             WriteFile(f, bytes);
         }},
        {"another program's database",
         [](const auto& f) {
             // The old file has to go first, or the CREATE TABLE would meet the existing prefs
             // table. The result is a sound SQLite file whose prefs table has other columns, so a
             // check of the pages alone would not reject it.
             std::filesystem::remove(f);
             Exec(f, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES (1, 2);");
         }},
        {"a directory in its place",
         [](const auto& f) {
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Populate(dir);
        c.damage(dir.File());
        // Both values are taken before the open, because the open moves whatever is at this path.
        // A directory has no bytes to compare, so for that case only the move is checked.
        const bool regularFile = std::filesystem::is_regular_file(dir.File());
        const std::string damaged = regularFile ? ReadFile(dir.File()) : "";
        {
            ErrorCapture errors;
            auto store = PrefsStore::Open(dir.path());
            ASSERT_EQ(errors.Errors().size(), 1u);
            EXPECT_NE(errors.Errors()[0].find("is damaged"), std::string::npos) << errors.Errors()[0];
            EXPECT_NE(errors.Errors()[0].find("set aside as"), std::string::npos) << errors.Errors()[0];
            ASSERT_TRUE(store->IsPersistent());
            // Populate stored 7, so getting the default back shows that the old value did not come
            // across.
            EXPECT_EQ(store->GetInt("coins", -1), -1);
            EXPECT_FALSE(store->HasKey("filler0"));
            store->SetInt("coins", 9);
        }
        const auto aside = dir.SetAside();
        ASSERT_EQ(aside.size(), 1u);
        if (regularFile) {
            EXPECT_TRUE(ReadFile(aside[0]) == damaged) << "the damaged file is kept as it was";
        }

        ErrorCapture errors;
        EXPECT_EQ(PrefsStore::Open(dir.path())->GetInt("coins"), 9) << "writes after the damage persist";
        EXPECT_TRUE(errors.Errors().empty());
        // Still one: the second open found nothing to set aside.
        EXPECT_EQ(dir.SetAside().size(), 1u);
    }
}

// A row another tool wrote with the wrong type costs that row only: the file is set aside as damaged,
// and every row that can still be read goes on in the fresh store.
TEST(PrefsDamageTest, ReadableRowsOfADamagedFileAreCarriedOver) {
    TempDir dir;
    {
        auto store = PrefsStore::Open(dir.path());
        for (int level = 1; level <= 7; ++level) store->SetInt("Level" + std::to_string(level), 1);
        store->SetFloat("Volume", 0.5f);
        store->SetString("Name", "Ada");
    }
    // Only the value column changes, so each row's type still names what the store wrote. Level3
    // now holds text where an int was written, and Name holds a blob where a string was.
    Exec(dir.File(),
         "UPDATE prefs SET value = 'one' WHERE key = 'Level3';"
         "UPDATE prefs SET value = x'00ff' WHERE key = 'Name';");
    // Exec has closed its connection by now. Closing the last connection to a database in WAL mode
    // copies the log into the file, so these bytes include the two updates.
    const std::string damaged = ReadFile(dir.File());
    {
        ErrorCapture errors;
        auto store = PrefsStore::Open(dir.path());
        ASSERT_EQ(errors.Errors().size(), 1u);
        const std::string line = errors.Errors()[0];
        EXPECT_NE(line.find("is damaged (unreadable rows for the keys 'Level3', 'Name')"), std::string::npos)
            << line;
        // Nine rows were written (seven levels, Volume and Name) and two were spoiled, which
        // leaves 7.
        EXPECT_NE(line.find("the 7 readable values are carried over"), std::string::npos) << line;
        ASSERT_TRUE(store->IsPersistent());
        // An unreadable row counts as missing, so the game sees its own default and not a
        // converted value.
        EXPECT_FALSE(store->HasKey("Level3"));
        EXPECT_FALSE(store->HasKey("Name"));
        EXPECT_EQ(store->GetInt("Level7"), 1);
        EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.5f);
    }
    const auto aside = dir.SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == damaged) << "the damaged file is kept as it was";

    ErrorCapture errors;
    // The first open could have passed with the carried rows in memory alone. This one reads them
    // from the new file, and its silence shows that no bad row was copied along.
    auto reopened = PrefsStore::Open(dir.path());
    EXPECT_TRUE(errors.Errors().empty());
    for (int level : {1, 2, 4, 5, 6, 7})
        EXPECT_EQ(reopened->GetInt("Level" + std::to_string(level)), 1) << level;
    EXPECT_FLOAT_EQ(reopened->GetFloat("Volume"), 0.5f) << "the carried values were saved";
}

// Three damaged files in quick succession can fall within the same second, so a name made from the
// time alone could repeat and one file would replace another.
TEST(PrefsDamageTest, EachDamagedFileGetsItsOwnName) {
    TempDir dir;
    ErrorCapture errors;
    for (unsigned round = 0; round < 3; ++round) {
        WriteFile(dir.File(), RandomBytes(8192, round));
        // The log gets random bytes too and has to move with its database; left behind, it would
        // lie next to the fresh file under the name SQLite looks for.
        WriteFile(dir.File().string() + "-wal", RandomBytes(4096, round + 10));
        // The returned store is dropped at the end of this statement, so it is closed before the
        // next round overwrites the file.
        PrefsStore::Open(dir.path());
    }
    const auto aside = dir.SetAside();
    ASSERT_EQ(aside.size(), 3u);
    for (unsigned round = 0; round < 3; ++round) {
        // Names sort by time, then by the counter added within one second.
        bool found = false;
        // Files are matched by content, built again from the seed, so the test does not depend on
        // the order of the list.
        for (const auto& path : aside) found = found || ReadFile(path) == RandomBytes(8192, round);
        EXPECT_TRUE(found) << "round " << round;
    }
    for (const auto& path : aside) EXPECT_TRUE(std::filesystem::exists(path.string() + "-wal"));
    EXPECT_EQ(errors.Errors().size(), 3u);
}

// Another process holding the file exclusively is no damage: the file is left alone.
TEST(PrefsDamageTest, ALockedFileIsLeftAsItIs) {
    TempDir dir;
    { PrefsStore::Open(dir.path())->SetInt("coins", 7); }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File().c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read. The exclusive locking
    // mode shuts them out as well, and the UPDATE makes the holder really write while changing no
    // value.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET type = type;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        ErrorCapture errors;
        engine::PrefsStoreOptions options;
        // The holder keeps its lock for this whole block, so a longer wait could not succeed and
        // would only slow the test.
        options.busyTimeout = std::chrono::milliseconds(50);
        auto store = PrefsStore::Open(dir.path(), options);
        EXPECT_FALSE(store->IsPersistent());
        store->SetInt("coins", 1);  // in memory for this run
        EXPECT_EQ(store->GetInt("coins"), 1);
        ASSERT_EQ(errors.Errors().size(), 1u);
        EXPECT_NE(errors.Errors()[0].find("locked"), std::string::npos) << errors.Errors()[0];
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(dir.SetAside().empty());
    // The first value is still there: the 1 set during the lock stayed in memory and went with
    // that store.
    EXPECT_EQ(PrefsStore::Open(dir.path())->GetInt("coins"), 7);
}

// Commits that fail at run time (the writer process runs under a file-size limit, as on a full disk)
// are logged and keep their value in memory; once space returns, writing goes on.
TEST(PrefsDamageTest, FailedWritesKeepTheirValueAndNeverCrash) {
    TempDir dir;
    const auto run = store_test::RunWriter({"fill", dir.path().string()});
    // Writing past a file-size limit raises SIGXFSZ, which ends a process that does not handle it,
    // so a normal exit is checked before the exit code.
    ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status << "\n" << run.output;
    ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    EXPECT_NE(run.output.find("memory 1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("saved after\n"), std::string::npos) << run.output;

    ErrorCapture errors;
    auto store = PrefsStore::Open(dir.path());
    EXPECT_TRUE(errors.Errors().empty()) << errors.Errors()[0];
    EXPECT_EQ(store->GetString("before"), "kept");
    EXPECT_EQ(store->GetString("after"), "saved");
    int saved = 0;
    int failed = 0;
    std::istringstream lines(run.output);
    std::string outcome;
    std::string key;
    // The output is read as pairs of words. Pairs such as "memory 1" are skipped because their
    // second word does not start with "big"; for the rest, an outcome other than "saved" counts as
    // a failure.
    while (lines >> outcome >> key) {
        if (!key.starts_with("big")) continue;
        if (outcome == "saved") {
            ++saved;
            // The value ends in the key's own suffix: "big12" must hold 3000 times 'b' and then
            // "12", so a value stored under the wrong key is noticed.
            EXPECT_TRUE(store->GetString(key) == std::string(3000, 'b') + key.substr(3)) << key;
        } else {
            ++failed;
            // The failed value lived only in the writer's memory, and that process has ended, so
            // the file must not know the key.
            EXPECT_FALSE(store->HasKey(key)) << key;
        }
    }
    // Both counts must be above zero, or one branch of the loop would have checked nothing.
    EXPECT_GT(saved, 0);
    EXPECT_GT(failed, 0) << "the limit never made a write fail";
}

// Takes away the write permission of a folder while alive.
struct ReadOnlyFolder {
    // Without write permission on the folder no file can be created, renamed or removed in it, and
    // that includes the log files SQLite keeps beside a database.
    explicit ReadOnlyFolder(std::filesystem::path folder) : path(std::move(folder)) {
        ::chmod(path.c_str(), 0555);
    }
    // Sets a fixed mode, not the one found before. The folder must be writable again before its
    // contents can be deleted, so the guard has to go before the TempDir does.
    ~ReadOnlyFolder() { ::chmod(path.c_str(), 0755); }
    std::filesystem::path path;
};

// A store this run cannot write is read and left as it is: the progress shows, the run's writes hold in
// memory only, and a later run that can write finds the file as it was.
TEST(PrefsDamageTest, AStoreThatCannotBeWrittenIsStillRead) {
    struct Case {
        const char* name;
        // Text that the one logged error must contain for this case.
        const char* says;
        // Makes the folder unwritable until the returned guard goes; null when that cannot be done here.
        std::function<std::shared_ptr<void>(const TempDir&)> block;
    };
    const Case cases[] = {
        {"disk full at start",
         "for writing: ", [](const TempDir&) { return std::make_shared<testsupport::FileSizeLimit>(); }},
        // Permissions do not bind root.
        {"read-only folder", "cannot be written: Permission denied",
         [](const TempDir& dir) -> std::shared_ptr<void> {
             if (::geteuid() == 0) return nullptr;
             return std::make_shared<ReadOnlyFolder>(dir.path());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            auto store = PrefsStore::Open(dir.path());
            store->SetInt("Level1", 1);
            store->SetString("Name", "Ada");
        }
        // One unreadable row is added on purpose: in a folder that can be written it would get the
        // file set aside, but here it may only be mentioned in the message.
        Exec(dir.File(), "UPDATE prefs SET value = x'00' WHERE key = 'Name';");
        const std::string before = ReadFile(dir.File());
        {
            ErrorCapture errors;
            // Declared before the store, so it is destroyed after it: the store also closes while
            // writing is still blocked, and the comparison below covers that close.
            std::shared_ptr<void> blocked = c.block(dir);
            // A null guard skips the rest of this case, including the checks after the block.
            if (!blocked) continue;
            auto store = PrefsStore::Open(dir.path());
            EXPECT_FALSE(store->IsPersistent());
            EXPECT_TRUE(store->CannotSave());
            EXPECT_EQ(store->GetInt("Level1"), 1) << "the progress is read";
            EXPECT_FALSE(store->HasKey("Name"));
            store->SetInt("Level2", 1);
            EXPECT_EQ(store->GetInt("Level2"), 1) << "a write holds for the run";
            ASSERT_EQ(errors.Errors().size(), 1u);
            const std::string line = errors.Errors()[0];
            EXPECT_NE(line.find(c.says), std::string::npos) << line;
            // Of the two rows only Level1 can be read, hence "1 values".
            EXPECT_TRUE(
                line.ends_with("; its 1 values are read, and this run's changes are kept for this run "
                               "only (unreadable rows for the keys 'Name')"))
                << line;
        }
        EXPECT_TRUE(dir.SetAside().empty()) << "nothing is wrong with the file";
        EXPECT_TRUE(ReadFile(dir.File()) == before) << "the file is left as it was";
    }
    // IsPersistent is false for both kinds of store; CannotSave is true only where saving was
    // wanted and failed.
    EXPECT_FALSE(PrefsStore::InMemory()->CannotSave()) << "a store asked to live in memory loses nothing";
}

}  // namespace
