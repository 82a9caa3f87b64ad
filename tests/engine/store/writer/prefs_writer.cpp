// A store user the tests run as a separate process, to kill it or starve its disk:
//   prefs_writer crash DIR FIRST   writes FIRST, FIRST+1, ... (CrashScheme) and prints "n\n" after each
//                                  write returns, until it is killed
//   prefs_writer dump DIR          opens the store, prints what it holds, and exits without closing it,
//                                  so the WAL stays as a crash would leave it
//   prefs_writer fill DIR          writes under a file-size limit that makes commits fail, then lifts it
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/writer/CrashScheme.h"

namespace {

std::atomic<int> g_errors{0};
std::atomic<int> g_saveErrors{0};

void CountErrors() {
    engine::Log::SetListener([](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Error) return;
        ++g_errors;
        if (message.find("cannot save") != std::string_view::npos) ++g_saveErrors;
    });
}

void WriteAll(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) std::_Exit(3);
        done += static_cast<std::size_t>(n);
    }
}

int Crash(const std::string& dir, int first) {
    engine::PrefsStoreOptions options;
    // Checkpoint all the time, so kills land inside checkpoints too.
    options.checkpointPeriod = std::chrono::milliseconds(1);
    options.checkpointWalPages = 4;
    auto store = engine::PrefsStore::Open(dir, options);
    if (!store->IsPersistent()) return 2;
    for (int n = first; n < first + 10'000'000; ++n) {
        crash_scheme::Write(*store, n);
        // Unbuffered: a line the test reads is a write that had returned.
        WriteAll(std::to_string(n) + "\n");
    }
    return 0;
}

int Dump(const std::string& dir) {
    CountErrors();
    auto store = engine::PrefsStore::Open(dir);
    std::string out = "persistent " + std::to_string(store->IsPersistent() ? 1 : 0) + "\n";
    for (int i = 0; i < crash_scheme::kKeys; ++i) {
        const auto value = store->Find(crash_scheme::KeyName(i));
        out += crash_scheme::KeyName(i) + " " +
               (value ? crash_scheme::Text(*value) : crash_scheme::kMissing) + "\n";
    }
    out += "errors " + std::to_string(g_errors.load()) + "\n";
    WriteAll(out);
    std::_Exit(0);
}

int Fill(const std::string& dir) {
    CountErrors();
    engine::PrefsStoreOptions options;
    // No checkpoints: the WAL only grows, so the limit is reached by the writer alone.
    options.checkpointPeriod = std::chrono::hours(1);
    options.checkpointWalPages = 1 << 30;
    auto store = engine::PrefsStore::Open(dir, options);
    if (!store->IsPersistent()) return 2;
    store->SetString("before", "kept");

    // A file that grows past the limit gets EFBIG instead of a signal, as a full disk gets ENOSPC.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t relaxed = limit.rlim_cur;
    limit.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);

    std::string out;
    const std::string big(3000, 'b');
    bool memoryKept = true;
    for (int i = 0; i < 60; ++i) {
        const std::string key = "big" + std::to_string(i);
        const int before = g_saveErrors.load();
        store->SetString(key, big + std::to_string(i));
        out += (g_saveErrors.load() > before ? "failed " : "saved ") + key + "\n";
        memoryKept = memoryKept && store->GetString(key) == big + std::to_string(i);
    }
    limit.rlim_cur = relaxed;
    ::setrlimit(RLIMIT_FSIZE, &limit);

    const int before = g_saveErrors.load();
    store->SetString("after", "saved");
    out += std::string(g_saveErrors.load() > before ? "failed" : "saved") + " after\n";
    out += "memory " + std::to_string(memoryKept ? 1 : 0) + "\n";
    WriteAll(out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "crash" && argc == 4) return Crash(argv[2], std::atoi(argv[3]));
    if (mode == "dump" && argc == 3) return Dump(argv[2]);
    if (mode == "fill" && argc == 3) return Fill(argv[2]);
    std::fprintf(stderr, "usage: prefs_writer crash DIR FIRST | dump DIR | fill DIR\n");
    return 64;
}
