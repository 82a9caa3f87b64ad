// The writer commits in WAL mode with synchronous NORMAL, which appends to the WAL without syncing;
// durability against power loss comes from checkpoints, which sync. Running them here, on a second
// connection and thread, keeps every sync off the main thread. PASSIVE checkpoints never block the
// writer: they copy what no reader still needs and the rest waits for the next round. A round runs
// when the period elapses with commits since the last complete checkpoint, or when the writer's WAL
// hook reports a WAL past the page limit.
#include "engine/store/WalCheckpointer.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

WalCheckpointer::WalCheckpointer(const std::filesystem::path& path, std::chrono::milliseconds period,
                                 int walPagesLimit)
    : period_(period), walPagesLimit_(walPagesLimit) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        // A connection opens the WAL lazily; reading the schema makes the first checkpoint see it.
        rc = sqlite3_exec(db_,
                          "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
                          "SELECT count(*) FROM sqlite_schema;",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        Log::Error("prefs store: cannot open the checkpoint connection to {}: {}", path.string(),
                   db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    sqlite3_close_v2(db_);
}

void WalCheckpointer::NoteCommit(int walPages) {
    commits_.fetch_add(1, std::memory_order_relaxed);
    if (walPages < walPagesLimit_ || requested_.exchange(true)) return;
    // Taking the lock orders the request before the thread's next look at it, so no wake-up is lost.
    { std::lock_guard lock(mutex_); }
    wake_.notify_one();
}

void WalCheckpointer::Run() {
    unsigned long long checkpointed = 0;
    bool failing = false;
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, period_, [this] { return stop_ || requested_.load(); });
        if (stop_) break;
        requested_.store(false);
        const unsigned long long seen = commits_.load(std::memory_order_relaxed);
        if (seen == checkpointed) continue;
        lock.unlock();
        int walFrames = 0;
        int copied = 0;
        const int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copied);
        if (rc == SQLITE_OK) {
            failing = false;
            if (copied == walFrames) checkpointed = seen;
        } else if (rc != SQLITE_BUSY && !failing) {
            // Once per failure streak: a full disk would otherwise log every period.
            failing = true;
            Log::Error("prefs store: checkpoint failed: {}", sqlite3_errmsg(db_));
        }
        lock.lock();
    }
}

}  // namespace engine
