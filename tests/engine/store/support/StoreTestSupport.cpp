/*
 * Runs the prefs_writer program as a child with its stdout on a pipe, and looks at store files
 * from outside the store. SpawnWriter gives its caller the pid and the pipe's read end; Finish
 * drains that pipe through ReadUntil, kills a child whose output is still open at the deadline,
 * and reaps it. ErrorCapture works in the test's own process, holding the log listener for its
 * lifetime.
 */
#include "engine/store/support/StoreTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"

extern char** environ;

namespace store_test {

std::vector<std::filesystem::path> TempDir::SetAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(path())) {
        const std::string name = entry.path().filename().string();
        // SQLite keeps -wal and -shm files beside a database; skipping them counts a database set
        // aside together with its WAL once.
        if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

ErrorCapture::ErrorCapture() {
    engine::Log::SetListener([this](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Error) return;
        std::lock_guard lock(mutex_);
        errors_.emplace_back(message);
    });
}

ErrorCapture::~ErrorCapture() {
    // The listener captured `this`, so it has to go before the members it writes to.
    engine::Log::SetListener(nullptr);
}

std::vector<std::string> ErrorCapture::Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

Child SpawnWriter(const std::vector<std::string>& args) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 puts on its stdout
    // does not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> all{PREFS_WRITER_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of `all`, which must stay unchanged until posix_spawn
    // returns.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    Child child;
    const int rc = posix_spawn(&child.pid, PREFS_WRITER_PATH, &actions, nullptr, argv.data(), environ);
    // The parent's write end must close as well, or reads would never see end of output after the
    // child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " PREFS_WRITER_PATH);
    }
    child.out = fds[0];
    return child;
}

bool ReadUntil(const Child& child, std::chrono::steady_clock::time_point deadline, std::string& text) {
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Worked out anew each round, so neither a signal nor a trickle of output extends the
        // wait; less than 1 ms left counts as 0.
        if (left.count() <= 0) return true;
        pollfd p{child.out, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return true;
        const ssize_t n = ::read(child.out, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

Finished Finish(Child& child, std::chrono::milliseconds timeout) {
    Finished f;
    const bool open = ReadUntil(child, std::chrono::steady_clock::now() + timeout, f.output);
    if (open) ::kill(child.pid, SIGKILL);  // hung: do not hang the test too
    ::close(child.out);
    ::waitpid(child.pid, &f.status, 0);
    child = {};
    return f;
}

Finished RunWriter(const std::vector<std::string>& args) {
    Child child = SpawnWriter(args);
    return Finish(child);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // A sound database gives the single row "ok"; several problems come as several
                // rows, joined by "; ".
                result += (result.empty() ? "" : "; ") +
                          std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            }
        }
        sqlite3_finalize(stmt);
    }
    // No rows means a step on the way failed, so the connection's error message stands in for the
    // result.
    if (result.empty()) result = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close_v2(db);
    return result;
}

}  // namespace store_test
