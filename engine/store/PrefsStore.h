#pragma once
// The persistent key-value store: typed int, float and string values under string keys, read from an
// in-memory copy and committed to SQLite (WAL, synchronous NORMAL) on every write.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

// Tuning of the file-backed store; the defaults suit the game, tests shorten them.
struct PrefsStoreOptions {
    std::chrono::milliseconds checkpointPeriod{1000};  // how often committed WAL frames are copied back
    int checkpointWalPages = 256;                      // a WAL this long is checkpointed without waiting
    std::chrono::milliseconds busyTimeout{2000};       // how long to wait on another process's lock
};

// The game's preferences and progress: a write is visible at once and committed at once, so a crash
// or kill loses no acknowledged write. A damaged file is set aside; the game goes on with the values
// that could still be read from it, or from the defaults. A file that cannot be written (a read-only
// folder, a full disk) is read and left as it is; the run's writes then hold in memory only.
class PrefsStore final : public RuntimeModule {
  public:
    using Value = std::variant<int, float, std::string>;
    static constexpr const char* kFileName = "prefs.sqlite";

    // The store of `dataDir` (created when missing), in `<dataDir>/prefs.sqlite`. Never fails: when no
    // file can be used it logs an error and keeps values in memory only.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir,
                                            PrefsStoreOptions options = {});
    // A store that keeps values in memory only (no data directory).
    static std::unique_ptr<PrefsStore> InMemory();

    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The value under `key`, or `defaultValue` when it is missing or was written with another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    // The value under `key` whatever its type (the script runner compares it as text).
    std::optional<Value> Find(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    // Stores `value` under `key`, replacing any value of any type; a failed commit is logged and the
    // value stays in memory.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Removes `key` (nothing when missing).
    void DeleteKey(std::string_view key);
    // Removes every key.
    void DeleteAll();

    // True when writes reach a file; false for InMemory() and when no file could be used.
    bool IsPersistent() const { return db_ != nullptr; }
    // True when a data directory was asked for but no file there takes this run's writes: the player's
    // progress will not be saved.
    bool CannotSave() const { return wantedFile_ && !db_; }
    // The store file (empty when in memory).
    const std::filesystem::path& FilePath() const { return path_; }

  private:
    PrefsStore() = default;
    void Write(std::string_view key, Value value);
    // The values read from a damaged file, committed to the fresh one.
    void Carry(std::map<std::string, Value, std::less<>> values);
    // Commit steps; each returns SQLite's error text, empty on success.
    std::string Persist(std::string_view key, const Value& value);
    std::string Run(sqlite3_stmt* stmt);
    void Close();

    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path path_;
    bool wantedFile_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

// The current runtime's store.
inline PrefsStore& Prefs() {
    return Runtime::Current().Get<PrefsStore>();
}

// Adds the store module: the file store of the runtime's data directory, or an in-memory one without.
void InstallStore(Runtime& runtime);

}  // namespace engine
