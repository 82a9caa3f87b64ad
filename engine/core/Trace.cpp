/*
 * Writes trace records as one JSON object per line and hands each to an optional observer. Open
 * replaces the current file and clears the last write error; Record stamps frame and time from the
 * shared clock. A failed write closes the file for good, until Open is called again.
 */
#include "engine/core/Trace.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::Open(const std::filesystem::path& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    path_ = path;
    writeError_.clear();
    if (!file_) {
        Log::Error("cannot open trace file {}", path.string());
        return false;
    }
    return true;
}

void Trace::Record(std::string_view type, nlohmann::ordered_json fields) {
    if (!Enabled()) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["frame"] = time_.frameCount;
    line["time"] = time_.time;
    line["type"] = type;
    if (fields.is_object()) {
        // A field named "frame", "time" or "type" overwrites the value set above.
        for (auto& [k, v] : fields.items()) line[k] = std::move(v);
    }
    if (file_) {
        // Invalid UTF-8 is replaced, where the default handler would throw.
        std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        text.push_back('\n');
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
            writeError_ = "cannot write trace file " + path_.string() + ": " + std::strerror(errno);
            std::fclose(file_);
            file_ = nullptr;
            // Logged only now that the file is closed: the log line would be a trace record too.
            Log::Error("{}", writeError_);
        }
    }
    // Runs even when the write above failed.
    if (observer_) observer_(line);
}

}  // namespace engine
