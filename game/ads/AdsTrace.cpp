/*
 * Writes the ads trace lines and reads the ad settings through the current runtime, so one must be
 * current before a call.
 */
#include "game/ads/AdsTrace.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

void RecordAdsCall(std::string_view call) {
    engine::Runtime::Current().GetTrace().Record("ads", {{"call", std::string(call)}});
}

void RecordAdsHandler(std::string_view handler, std::string_view format) {
    engine::Runtime::Current().GetTrace().Record(
        "ads", {{"call", std::string(handler)}, {"format", std::string(format)}});
}

std::string AdsSetting(std::string_view key) {
    std::string value = engine::Runtime::Current().settings().Get(key);
    // Takes unsigned char because std::isspace is undefined for negative values, which a plain
    // char may hold.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!value.empty() && blank(value.back())) value.pop_back();
    std::size_t start = 0;
    while (start < value.size() && blank(value[start])) ++start;
    // A value of two spaces, "ab" and one space gives start 2 here.
    value.erase(0, start);
    if (value.empty()) engine::Log::Warning("setting {} is not set", key);
    return value;
}
