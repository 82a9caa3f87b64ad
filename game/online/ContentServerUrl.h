#pragma once
// The content server's base URL (the CONTENT_SERVER_URL setting), the game id setting, and the checks
// the online managers apply to the URLs they build on the base.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Settings.h"

inline constexpr std::string_view kContentServerUrlSetting = "CONTENT_SERVER_URL";
inline constexpr std::string_view kGameIdSetting = "GAME_ID";
// The game's id on the content server when GAME_ID is not set.
inline constexpr int kDefaultGameId = 86;

// A validated content server base: an absolute http or https URL ending with a slash.
class ContentServerUrl {
  public:
    // Empty when `url` can serve as the base, else why not (missing slash, not http or https, ...).
    static std::string Check(std::string_view url);
    // The base from CONTENT_SERVER_URL; nullopt with `error` naming the setting when it is missing or bad.
    static std::optional<ContentServerUrl> FromSettings(const engine::Settings& settings, std::string& error);
    // The base from a URL that passes Check; nullopt with `error` otherwise.
    static std::optional<ContentServerUrl> Parse(std::string_view url, std::string& error);

    const std::string& Base() const { return base_; }
    // The base followed directly by `path`: no separator added, nothing encoded.
    std::string Append(std::string_view path) const { return base_ + std::string(path); }
    // Empty when `url` parses and has the base's scheme, host and port; else why it leaves the server.
    std::string CheckSameServer(std::string_view url) const;

  private:
    std::string base_;
    std::string scheme_;
    std::string host_;
    std::string port_;
};

// The base from CONTENT_SERVER_URL for a manager's requests; nullopt, with "<owner>: <why>; <skipped>"
// logged, when the setting is missing or bad.
std::optional<ContentServerUrl> ContentServerForRequests(const engine::Settings& settings,
                                                         std::string_view owner, std::string_view skipped);

// GAME_ID as an integer; kDefaultGameId (with an error line) when it is set but not a whole number.
int GameIdFromSettings(const engine::Settings& settings);
// CONTENT_SERVER_URL and GAME_ID when they are set and not valid.
std::vector<engine::SettingProblem> CheckOnlineSettings(const engine::Settings& settings);
