#pragma once
// What the killed writer writes and how both sides print it: write n goes to one of twelve keys of
// the three types, with a value derived from n, so a value read back names the write that made it.
#include <charconv>
#include <string>
#include <variant>

#include "engine/store/PrefsStore.h"

namespace crash_scheme {

inline constexpr int kKeys = 12;

inline std::string KeyName(int index) {
    static const char* kinds[] = {"int", "float", "string"};
    return kinds[index % 3] + std::to_string(index);
}

inline std::string KeyFor(int n) {
    return KeyName(n % kKeys);
}

// Strings of varying length so rows move between pages and overflow now and then.
inline std::string StringFor(int n) {
    return "v" + std::to_string(n) + "-" + std::string(n % 700, 'x');
}

inline void Write(engine::PrefsStore& store, int n) {
    const std::string key = KeyFor(n);
    switch ((n % kKeys) % 3) {
        case 0:
            store.SetInt(key, n);
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(n));
            break;
        default:
            store.SetString(key, StringFor(n));
            break;
    }
}

inline std::string Text(const engine::PrefsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char buf[32];
        return "f:" + std::string(buf, std::to_chars(buf, buf + sizeof buf, *f).ptr);
    }
    return "s:" + std::get<std::string>(value);
}

// The text of the value write n leaves under its key.
inline std::string TextFor(int n) {
    switch ((n % kKeys) % 3) {
        case 0:
            return Text(n);
        case 1:
            return Text(static_cast<float>(n));
        default:
            return Text(StringFor(n));
    }
}

inline constexpr const char* kMissing = "-";

}  // namespace crash_scheme
