#pragma once
// One persisted player value: a typed key of the persistent store with the default a read returns when
// the key was never written. Reads and writes go straight to the store, so every write is kept at once.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/store/PrefsStore.h"

template <class T>
class PrefsValue {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>);

  public:
    PrefsValue(const char* key, T readDefault) : key_(key), default_(std::move(readDefault)) {}
    PrefsValue(const PrefsValue&) = delete;
    PrefsValue& operator=(const PrefsValue&) = delete;

    // The stored value, or the read default when the key was never written with this type.
    T Get() const {
        if constexpr (std::is_same_v<T, int>)
            return engine::Prefs().GetInt(key_, default_);
        else if constexpr (std::is_same_v<T, float>)
            return engine::Prefs().GetFloat(key_, default_);
        else
            return engine::Prefs().GetString(key_, default_);
    }
    // Stores the value under the key at once.
    void Set(const T& value) {
        if constexpr (std::is_same_v<T, int>)
            engine::Prefs().SetInt(key_, value);
        else if constexpr (std::is_same_v<T, float>)
            engine::Prefs().SetFloat(key_, value);
        else
            engine::Prefs().SetString(key_, value);
    }

    operator T() const { return Get(); }
    PrefsValue& operator=(const T& value) {
        Set(value);
        return *this;
    }

    std::string_view key() const { return key_; }
    const T& readDefault() const { return default_; }

  private:
    const char* key_;
    T default_;
};
