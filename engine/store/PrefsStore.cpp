// Reads never touch SQLite: the whole table is loaded into a map at open, and every write updates the
// map and commits one row with a reused prepared statement (autocommit, WAL, synchronous NORMAL: an
// append to the WAL and no sync, so a killed process loses nothing it was told was saved).
// Opening validates the file (header, PRAGMA integrity_check, schema, every row); a file that fails
// is renamed aside together with its -wal/-shm, and a fresh one takes its place. A lock held by
// another process, a read-only folder or a full disk leave the file alone, because nothing is wrong
// with it: its rows are read without writing, and the run's writes hold in memory.
#include "engine/store/PrefsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/store/WalCheckpointer.h"

namespace engine {
namespace {

// The type column keeps the written type apart from SQLite's storage class (a NaN float binds as NULL).
enum StoredType : int { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

enum class Failure { None, Damaged, Busy, Unavailable };

using Values = std::map<std::string, PrefsStore::Value, std::less<>>;

struct Attempt {
    sqlite3* db = nullptr;
    Failure failure = Failure::None;
    std::string reason;
    // A file damaged only by rows no write of ours could have produced: the rows that can be read.
    Values readable;
};

// A lock or a full or failing disk says nothing about the file: it is left as it is. Everything else
// (not a database, corrupt, unopenable, a foreign schema) is damage when the file existed.
Failure Classify(int rc, bool existed) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Busy;
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
            return Failure::Unavailable;
        default:
            return existed ? Failure::Damaged : Failure::Unavailable;
    }
}

std::string TextColumn(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// Runs `sql` and returns its rows' first column; `rc` is the first failing code or SQLITE_OK.
std::vector<std::string> QueryColumn(sqlite3* db, const char* sql, int& rc) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rows;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) rows.push_back(TextColumn(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    return rows;
}

// 'a', 'b' for the keys {a, b}.
std::string QuotedKeys(const std::vector<std::string>& keys) {
    std::string quoted;
    for (const auto& key : keys) quoted += (quoted.empty() ? "'" : ", '") + key + "'";
    return quoted;
}

// Reads every row into `values`; a row no write of ours could have produced (another tool's value of
// the wrong type) is left out and its key added to `unreadable`.
int LoadRows(sqlite3* db, Values& values, std::vector<std::string>& unreadable) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = TextColumn(stmt, 0);
        const int type = sqlite3_column_int(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);
        if (type == kStoredInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values[std::move(key)] = static_cast<int>(v);
                continue;
            }
        } else if (type == kStoredFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            values[std::move(key)] = storage == SQLITE_NULL
                                         ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(sqlite3_column_double(stmt, 2));
            continue;
        } else if (type == kStoredString && storage == SQLITE_TEXT) {
            values[std::move(key)] = TextColumn(stmt, 2);
            continue;
        }
        unreadable.push_back(std::move(key));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens and validates the store file; on success `values` holds its rows.
Attempt OpenFile(const std::filesystem::path& path, const PrefsStoreOptions& options, Values& values) {
    Attempt a;
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    const int rc = sqlite3_open_v2(path.c_str(), &a.db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code, std::string reason) {
        a.reason = std::move(reason);
        a.failure = Classify(code, existed);
        if (a.db) {
            // Closing would otherwise checkpoint a damaged WAL into the file being set aside.
            sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close_v2(a.db);
            a.db = nullptr;
        }
        return std::move(a);
    };
    if (rc != SQLITE_OK) return fail(rc, a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, static_cast<int>(options.busyTimeout.count()));

    // Validation only reads, so a file set aside stays exactly as it was found.
    int step = SQLITE_OK;
    const auto problems = QueryColumn(a.db, "PRAGMA integrity_check(5)", step);
    if (step != SQLITE_OK) return fail(step, sqlite3_errmsg(a.db));
    if (problems.size() != 1 || problems[0] != "ok") {
        std::string joined;
        for (const auto& p : problems) joined += (joined.empty() ? "" : "; ") + p;
        return fail(SQLITE_CORRUPT, "integrity check: " + joined);
    }
    const auto tables =
        QueryColumn(a.db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", step);
    if (step != SQLITE_OK) return fail(step, sqlite3_errmsg(a.db));
    Values loaded;
    if (!tables.empty()) {
        std::vector<std::string> unreadable;
        step = LoadRows(a.db, loaded, unreadable);
        if (step != SQLITE_OK) return fail(step, sqlite3_errmsg(a.db));
        if (!unreadable.empty()) {
            a.readable = std::move(loaded);
            return fail(SQLITE_CORRUPT, "unreadable rows for the keys " + QuotedKeys(unreadable));
        }
    }

    // Switching a file to WAL commits its header; for a file created just now there is nothing to lose,
    // so that commit skips its syncs (four fdatasync calls, tens of milliseconds on a busy disk, on
    // the first start's path to the menu). A torn new file fails the next open's check and is set
    // aside like any damaged one.
    if (!existed) {
        step = sqlite3_exec(a.db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (step != SQLITE_OK) return fail(step, sqlite3_errmsg(a.db));
    }
    const auto mode = QueryColumn(a.db, "PRAGMA journal_mode=WAL", step);
    if (step != SQLITE_OK) return fail(step, sqlite3_errmsg(a.db));
    if (mode.empty() || mode[0] != "wal") {
        Log::Warning("prefs store {}: WAL mode unavailable (journal mode {}); writes will sync",
                     path.string(), mode.empty() ? "unknown" : mode[0]);
    }
    // Autocheckpoints stay off: the WalCheckpointer does them, off the main thread.
    step = sqlite3_exec(a.db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr,
                        nullptr);
    if (step != SQLITE_OK) return fail(step, sqlite3_errmsg(a.db));
    step = sqlite3_exec(a.db, kSchema, nullptr, nullptr, nullptr);
    if (step != SQLITE_OK) return fail(step, sqlite3_errmsg(a.db));

    values = std::move(loaded);
    return a;
}

// Why this run may not write the existing file `path`, or empty: a read-only folder or file. Asked
// before SQLite is, which reports a folder that refuses the -wal as a file it cannot open, as it would
// a damaged one. access() answers for root too where it matters, on a read-only file system.
std::string ReadOnlyPlace(const std::filesystem::path& path) {
    for (const std::filesystem::path& place : {path.parent_path(), path}) {
        if (::access(place.empty() ? "." : place.c_str(), W_OK) != 0)
            return fmt::format("{} cannot be written: {}", place.string(), std::strerror(errno));
    }
    return {};
}

// `path` as a SQLite URI, so that options can follow it.
std::string FileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri;
}

// The rows of a store file this run cannot write, read without changing it; false with `error` set
// when it cannot be read. A store closed cleanly has no -shm, and a read-only folder lets none be made
// (nor does a full disk let one grow): then, unless a WAL holds commits the file lacks, the file is
// read as immutable, which needs none.
bool ReadWithoutWriting(const std::filesystem::path& path, const PrefsStoreOptions& options, Values& values,
                        std::vector<std::string>& unreadable, std::string& error) {
    std::error_code ec;
    const std::filesystem::path wal = path.string() + "-wal";
    const bool walHoldsCommits = std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0;
    std::vector<std::string> names{FileUri(path)};
    if (!walHoldsCommits) names.push_back(names[0] + "?immutable=1");
    for (const std::string& name : names) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));
            values.clear();
            unreadable.clear();
            rc = LoadRows(db, values, unreadable);
        }
        if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) return true;
    }
    return false;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames `file` and its -wal/-shm to an unused `<file>.damaged-<time>[-n]`; the new name, or empty
// with `error` set. A WAL that cannot be moved is removed: left in place it would be replayed into
// the fresh file.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const std::string base = file.string() + ".damaged-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = file.string() + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (ec) {
            error = "cannot move " + side.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than as "".
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

int OnWalCommit(void* checkpointer, sqlite3*, const char*, int walPages) {
    static_cast<WalCheckpointer*>(checkpointer)->NoteCommit(walPages);
    return SQLITE_OK;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        Log::Error("prefs store: cannot prepare '{}': {}", sql, sqlite3_errmsg(db));
    }
    return stmt;
}

// Floats go to the trace as the shortest text that reads back as the same float (0.1f shows as 0.1).
nlohmann::ordered_json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

nlohmann::ordered_json ValueJson(const PrefsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return FloatJson(*f);
    return std::get<std::string>(value);
}

void TraceWrite(std::string_view key, nlohmann::ordered_json value) {
    // The trace belongs to the main thread.
    Runtime* runtime = Runtime::CurrentOnThisThread();
    if (!runtime || !runtime->GetTrace().Enabled()) return;
    runtime->GetTrace().Record("prefs", {{"key", std::string(key)}, {"value", std::move(value)}});
}

bool TraceWanted() {
    Runtime* runtime = Runtime::CurrentOnThisThread();
    return runtime && runtime->GetTrace().Enabled();
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& dataDir,
                                             PrefsStoreOptions options) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->wantedFile_ = true;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("prefs store: cannot create data directory {}: {}; values are kept for this run only",
                   dataDir.string(), ec.message());
        return store;
    }
    const std::filesystem::path path = dataDir / kFileName;
    const bool existed = std::filesystem::exists(path, ec);
    Attempt attempt;
    if (std::string readOnly = existed ? ReadOnlyPlace(path) : ""; !readOnly.empty()) {
        attempt.failure = Failure::Unavailable;
        attempt.reason = std::move(readOnly);
    } else {
        attempt = OpenFile(path, options, store->values_);
    }
    Values carried;
    if (attempt.failure == Failure::Damaged) {
        carried = std::move(attempt.readable);
        std::string error;
        const std::filesystem::path aside = SetAside(path, error);
        if (aside.empty()) {
            Log::Error(
                "prefs store {} is damaged ({}) and cannot be set aside ({}); values are kept for this run "
                "only",
                path.string(), attempt.reason, error);
            store->values_ = std::move(carried);
            return store;
        }
        Log::Error("prefs store {} is damaged ({}); set aside as {}, {}", path.string(), attempt.reason,
                   aside.string(),
                   carried.empty() ? std::string("starting from the defaults")
                                   : fmt::format("the {} readable values are carried over", carried.size()));
        attempt = OpenFile(path, options, store->values_);
    }
    if (existed && carried.empty() &&
        (attempt.failure == Failure::Busy || attempt.failure == Failure::Unavailable)) {
        // Nothing is wrong with the file: the player's progress is shown, though not saved.
        const std::string problem =
            attempt.failure == Failure::Busy
                ? fmt::format("prefs store {} is locked by another process ({})", path.string(),
                              attempt.reason)
                : fmt::format("cannot open prefs store {} for writing: {}", path.string(), attempt.reason);
        std::vector<std::string> unreadable;
        std::string error;
        if (!ReadWithoutWriting(path, options, store->values_, unreadable, error)) {
            Log::Error("{}; it cannot be read either ({}); values are kept for this run only", problem,
                       error);
        } else {
            Log::Error(
                "{}; its {} values are read, and this run's changes are kept for this run only{}", problem,
                store->values_.size(),
                unreadable.empty() ? "" : " (unreadable rows for the keys " + QuotedKeys(unreadable) + ")");
        }
        return store;
    }
    if (attempt.failure != Failure::None) {
        Log::Error("cannot open prefs store {}: {}; values are kept for this run only", path.string(),
                   attempt.reason);
        store->values_ = std::move(carried);
        return store;
    }

    store->path_ = path;
    store->db_ = attempt.db;
    store->upsert_ =
        Prepare(store->db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)");
    store->delete_ = Prepare(store->db_, "DELETE FROM prefs WHERE key = ?1");
    store->deleteAll_ = Prepare(store->db_, "DELETE FROM prefs");
    store->Carry(std::move(carried));
    store->checkpointer_ =
        std::make_unique<WalCheckpointer>(path, options.checkpointPeriod, options.checkpointWalPages);
    if (store->checkpointer_->Running()) {
        // Installed after wal_autocheckpoint=0, which shares this hook, so nothing else checkpoints.
        sqlite3_wal_hook(store->db_, &OnWalCommit, store->checkpointer_.get());
    } else {
        Log::Warning("prefs store: checkpointing on the main thread instead");
        sqlite3_wal_autocheckpoint(store->db_, 1000);
    }
    return store;
}

void PrefsStore::Carry(std::map<std::string, Value, std::less<>> values) {
    if (values.empty()) return;
    // One transaction: the fresh file holds all of them or, after a crash, none (and the set-aside
    // file still has them).
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    std::string error;
    for (const auto& [key, value] : values) {
        if (error.empty()) error = Persist(key, value);
    }
    if (error.empty() && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(db_);
    if (!error.empty()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("prefs store: cannot save the carried-over values: {}; they hold for this run only",
                   error);
    }
    values_ = std::move(values);
}

PrefsStore::~PrefsStore() {
    Close();
}

void PrefsStore::Close() {
    if (!db_) return;
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    // The checkpoint connection closes first so that closing the writer, the last connection,
    // checkpoints the WAL completely and removes it.
    checkpointer_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

std::optional<PrefsStore::Value> PrefsStore::Find(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool PrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void PrefsStore::Write(std::string_view key, Value value) {
    const bool trace = TraceWanted();
    nlohmann::ordered_json traced = trace ? ValueJson(value) : nlohmann::ordered_json();
    std::string error;
    {
        std::lock_guard lock(mutex_);
        error = Persist(key, value);
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), std::move(value));
        } else {
            it->second = std::move(value);
        }
    }
    // Logging and tracing stay outside the lock: a trace observer may read the store.
    if (!error.empty())
        Log::Error("prefs store: cannot save '{}': {}; the value holds for this run only", key, error);
    if (trace) TraceWrite(key, std::move(traced));
}

std::string PrefsStore::Persist(std::string_view key, const Value& value) {
    if (!upsert_) return {};
    BindText(upsert_, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, kStoredInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kStoredFloat);
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kStoredString);
        BindText(upsert_, 3, s);
    }
    return Run(upsert_);
}

std::string PrefsStore::Run(sqlite3_stmt* stmt) {
    std::string error;
    if (sqlite3_step(stmt) != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return error;
}

void PrefsStore::DeleteKey(std::string_view key) {
    bool removed = false;
    std::string error;
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it != values_.end()) {
            values_.erase(it);
            removed = true;
        }
        if (delete_) {
            BindText(delete_, 1, key);
            error = Run(delete_);
        }
    }
    if (!error.empty()) Log::Error("prefs store: cannot delete '{}': {}", key, error);
    if (removed) TraceWrite(key, nullptr);
}

void PrefsStore::DeleteAll() {
    std::map<std::string, Value, std::less<>> removed;
    std::string error;
    {
        std::lock_guard lock(mutex_);
        removed.swap(values_);
        if (deleteAll_) error = Run(deleteAll_);
    }
    if (!error.empty()) Log::Error("prefs store: cannot delete every key: {}", error);
    for (const auto& [key, value] : removed) TraceWrite(key, nullptr);
}

void InstallStore(Runtime& runtime) {
    const auto& dataDir = runtime.options().dataDir;
    runtime.AddModule(dataDir.empty() ? PrefsStore::InMemory() : PrefsStore::Open(dataDir));
}

}  // namespace engine
