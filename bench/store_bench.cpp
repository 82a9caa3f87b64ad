// One preferences write as the main thread sees it, three ways in one run: the game's PrefsStore (WAL,
// synchronous NORMAL, its checkpointer running), SQLite with synchronous FULL committing each write,
// and rewriting a whole preferences file with fsync and rename per write. Each write is timed on its
// own so the median and the 99th percentile can be reported; the benchmark's own time is the mean.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The key set a save holds: a few dozen values, as the game keeps.
constexpr int kKeys = 40;

std::string Key(std::int64_t i) {
    return "key" + std::to_string(i % kKeys);
}

// A fresh directory under the system temp dir, removed on destruction.
struct TempDir {
    fs::path path;
    explicit TempDir(const char* name) {
        path = fs::temp_directory_path() /
               (std::string("cellblock-bench-") + name + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Times every call of `write` and reports the median and 99th percentile in microseconds.
void TimeWrites(benchmark::State& state, const std::function<void(std::int64_t)>& write) {
    std::vector<double> micros;
    micros.reserve(20000);
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        write(i++);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}

void BM_PrefsStoreWrite(benchmark::State& state) {
    TempDir dir("prefs");
    engine::PrefsStoreOptions options;
    options.checkpointPeriod = std::chrono::milliseconds(100);  // checkpoints keep running during the run
    auto store = engine::PrefsStore::Open(dir.path, options);
    if (!store->IsPersistent()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    TimeWrites(state, [&](std::int64_t i) { store->SetInt(Key(i), static_cast<int>(i)); });
}

void BM_SqliteFullSyncWrite(benchmark::State& state) {
    TempDir dir("sqlite");
    sqlite3* db = nullptr;
    const std::string file = (dir.path / "prefs.sqlite").string();
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("sqlite3_open failed");
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    TimeWrites(state, [&](std::int64_t i) {
        const std::string key = Key(i);
        sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert, 2, i);
        if (sqlite3_step(upsert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void BM_FileRewriteWrite(benchmark::State& state) {
    TempDir dir("file");
    const fs::path target = dir.path / "prefs.txt";
    const fs::path temp = dir.path / "prefs.txt.tmp";
    std::map<std::string, std::int64_t> values;
    TimeWrites(state, [&](std::int64_t i) {
        values[Key(i)] = i;
        std::string text;
        for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0)
            throw std::runtime_error("writing the preferences file failed");
        ::close(fd);
        fs::rename(temp, target);
        // The rename is durable only once the directory is synced too.
        const int dirFd = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    });
}

BENCHMARK(BM_PrefsStoreWrite)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteFullSyncWrite)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileRewriteWrite)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
