#pragma once
// Named text settings of a run (content/settings.json, then environment, then command line).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A setting whose value the game refuses, and why ("'-1' is not a non-negative number").
struct SettingProblem {
    std::string key;
    std::string message;
};

class Settings {
  public:
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    std::optional<std::string> Find(std::string_view key) const {
        auto it = values_.find(std::string(key));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    std::string Get(std::string_view key, std::string fallback = {}) const {
        return Find(key).value_or(std::move(fallback));
    }
    double GetNumber(std::string_view key, double fallback) const;
    const std::map<std::string, std::string>& All() const { return values_; }

  private:
    std::map<std::string, std::string> values_;
};

inline double Settings::GetNumber(std::string_view key, double fallback) const {
    auto v = Find(key);
    if (!v) return fallback;
    try {
        std::size_t used = 0;
        double d = std::stod(*v, &used);
        // The whole text must be a number: "12px" uses 2 of 4 characters and gives the fallback.
        return used == v->size() ? d : fallback;
    } catch (...) {
        // std::stod throws on text without a number and on values out of range.
        return fallback;
    }
}

}  // namespace engine
