// URLs are taken apart with curl's own URL parser, the one the web client hands them to, so the check
// sees the scheme, host and port exactly as the request will use them.
#include "game/online/ContentServerUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Lets schemes and hosts be compared without regard to case. The lambda takes unsigned char
// because std::tolower is undefined for the negative values a plain char can hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

struct UrlParts {
    std::string scheme, host, port;
};

// The scheme, host and port of an absolute URL (the port filled in from the scheme when absent).
std::optional<UrlParts> Split(std::string_view url, std::string& error) {
    // Must come before the parse: a NUL inside the URL would end text.c_str() early, and curl
    // would judge only the part in front of it.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            error = "it contains a space or a control character";
            return std::nullopt;
        }
    }
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    const std::string text(url);
    // With flags 0 curl guesses no scheme, so "files/a" fails here. A null handle, when curl_url
    // runs out of memory, also comes back as an error code.
    if (CURLUcode rc = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0)) {
        error = std::string("it does not parse: ") + curl_url_strerror(rc);
        return std::nullopt;
    }
    UrlParts parts;
    // curl allocates value, so it is copied into out before curl_free, which accepts null too.
    auto get = [&](CURLUPart part, std::string& out, unsigned flags) {
        char* value = nullptr;
        const bool ok = curl_url_get(handle.get(), part, &value, flags) == CURLUE_OK && value;
        if (ok) out = Lower(value);
        curl_free(value);
        return ok;
    };
    // With the default port filled in, an https URL that spells out ":443" and one that omits it
    // give equal parts.
    if (!get(CURLUPART_SCHEME, parts.scheme, 0) || !get(CURLUPART_HOST, parts.host, 0) ||
        !get(CURLUPART_PORT, parts.port, CURLU_DEFAULT_PORT)) {
        error = "it has no scheme, host or port";
        return std::nullopt;
    }
    return parts;
}

}  // namespace

// An empty result means the URL is accepted; this relies on Parse writing error on each failure
// and leaving it alone on success.
std::string ContentServerUrl::Check(std::string_view url) {
    std::string error;
    Parse(url, error);
    return error;
}

std::optional<ContentServerUrl> ContentServerUrl::Parse(std::string_view url, std::string& error) {
    // The emptiness test must stay in front, as back() on an empty view is undefined.
    if (url.empty() || url.back() != '/') {
        error = "'" + engine::Printable(url) + "' must end with '/'";
        return std::nullopt;
    }
    std::string why;
    auto parts = Split(url, why);
    if (!parts) {
        error = "'" + engine::Printable(url) + "' is not a URL: " + why;
        return std::nullopt;
    }
    // Split has lowered the scheme, so "HTTPS" passes as well.
    if (parts->scheme != "http" && parts->scheme != "https") {
        error = "'" + engine::Printable(url) + "' must be an http or https URL";
        return std::nullopt;
    }
    ContentServerUrl server;
    // The base keeps the text as given; the lowered parts beside it serve the comparison in
    // CheckSameServer.
    server.base_ = std::string(url);
    server.scheme_ = std::move(parts->scheme);
    server.host_ = std::move(parts->host);
    server.port_ = std::move(parts->port);
    return server;
}

std::optional<ContentServerUrl> ContentServerUrl::FromSettings(const engine::Settings& settings,
                                                               std::string& error) {
    const auto value = settings.Find(kContentServerUrlSetting);
    if (!value) {
        error = std::string(kContentServerUrlSetting) + " is not set";
        return std::nullopt;
    }
    std::string why;
    auto server = Parse(*value, why);
    // Parse's message starts with the quoted value, so the setting's name goes in front: for the
    // value "abc" the name is followed by "'abc' must end with '/'".
    if (!server) error = std::string(kContentServerUrlSetting) + " " + why;
    return server;
}

// An empty result means the same server. The path is not compared, but a change from https to http
// on one host is refused.
std::string ContentServerUrl::CheckSameServer(std::string_view url) const {
    std::string why;
    auto parts = Split(url, why);
    if (!parts) return why;
    if (parts->scheme != scheme_ || parts->host != host_ || parts->port != port_) {
        return "it leads to " + parts->scheme + "://" + parts->host + ":" + parts->port +
               ", not to the content server " + scheme_ + "://" + host_ + ":" + port_;
    }
    return {};
}

// Logs the reason itself, framed by owner and skipped, so a caller that gets nullopt need not log
// it again.
std::optional<ContentServerUrl> ContentServerForRequests(const engine::Settings& settings,
                                                         std::string_view owner, std::string_view skipped) {
    std::string error;
    auto server = ContentServerUrl::FromSettings(settings, error);
    if (!server) engine::Log::Error("{}: {}; {}", owner, error, skipped);
    return server;
}

namespace {

std::optional<int> ParseGameId(const std::string& value) {
    int id = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, id);
    // from_chars stops at the first character it cannot use: "12a" reads 12 but leaves ptr short
    // of end and is refused. Empty text, a leading space or "+", and a number too big for int set
    // ec; "-3" is accepted.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return id;
}

}  // namespace

// An unset id gives the default silently, an unreadable one gives it with an error line.
int GameIdFromSettings(const engine::Settings& settings) {
    const auto value = settings.Find(kGameIdSetting);
    if (!value) return kDefaultGameId;
    const auto id = ParseGameId(*value);
    if (!id) {
        engine::Log::Error("{} '{}' is not a whole number; the game id {} is used", kGameIdSetting,
                           engine::Printable(*value), kDefaultGameId);
        return kDefaultGameId;
    }
    return *id;
}

// Gathers the problems of both settings instead of stopping at the first. An unset setting is no
// problem here, not even the server URL that FromSettings insists on.
std::vector<engine::SettingProblem> CheckOnlineSettings(const engine::Settings& settings) {
    std::vector<engine::SettingProblem> problems;
    if (const auto url = settings.Find(kContentServerUrlSetting)) {
        if (std::string why = ContentServerUrl::Check(*url); !why.empty())
            problems.push_back({std::string(kContentServerUrlSetting), why});
    }
    if (const auto id = settings.Find(kGameIdSetting); id && !ParseGameId(*id))
        problems.push_back(
            {std::string(kGameIdSetting), "'" + engine::Printable(*id) + "' is not a whole number"});
    return problems;
}
