#pragma once
// Helpers for the store tests: a scratch data directory, a capture of logged errors, and child
// processes of the prefs_writer program with their output read through a pipe.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace store_test {

// A scratch data directory, and what the store keeps in it.
class TempDir : public testsupport::TempDir {
  public:
    std::filesystem::path File() const { return path() / "prefs.sqlite"; }
    // The files the store set aside, sorted.
    std::vector<std::filesystem::path> SetAside() const;
};

// Collects every error line logged while it lives (the checkpoint thread logs too, hence the lock).
class ErrorCapture {
  public:
    ErrorCapture();
    ~ErrorCapture();
    std::vector<std::string> Errors() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
};

// A running prefs_writer whose stdout is a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child SpawnWriter(const std::vector<std::string>& args);
// Appends what arrives before `deadline` (or end of output) to `text`; false at end of output.
bool ReadUntil(const Child& child, std::chrono::steady_clock::time_point deadline, std::string& text);
// Everything up to end of output, waiting at most `timeout`; then reaps the child.
struct Finished {
    std::string output;
    int status = 0;  // as from waitpid
};
Finished Finish(Child& child, std::chrono::milliseconds timeout = std::chrono::seconds(20));
// Runs the writer to completion.
Finished RunWriter(const std::vector<std::string>& args);

// Writes the file's bytes (testsupport::ReadFile reads them).
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// PRAGMA integrity_check through a connection of the test's own.
std::string IntegrityCheck(const std::filesystem::path& file);

}  // namespace store_test
