#pragma once
// A background thread with its own SQLite connection that copies committed WAL frames back into the
// database file, so the connection that writes never waits on a disk sync.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Checkpoints one database (PASSIVE) every period while it has new commits, and at once when the
// writer reports a long WAL.
class WalCheckpointer {
  public:
    // Opens the second connection and starts the thread; Running() is false when it could not.
    WalCheckpointer(const std::filesystem::path& path, std::chrono::milliseconds period, int walPagesLimit);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    bool Running() const { return thread_.joinable(); }
    // Called by the writer after each commit with the WAL's length in pages; cheap unless it asks for
    // a checkpoint.
    void NoteCommit(int walPages);

  private:
    void Run();

    sqlite3* db_ = nullptr;
    std::chrono::milliseconds period_;
    int walPagesLimit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> requested_{false};
    std::atomic<unsigned long long> commits_{1};  // starts "dirty": a WAL left by a crash is copied too
    std::thread thread_;
};

}  // namespace engine
