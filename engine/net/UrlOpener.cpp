// Approach: the raw text is screened first (length, control characters, spaces, leading dash) because
// curl's parser would otherwise encode or reject some of these silently; then curl_url parses it, the
// scheme and credentials are checked on the parsed parts, and for http and https the URL curl serialises
// back is what gets recorded and opened. The opener is started with posix_spawnp and an argument vector,
// never a shell, so nothing in the URL is interpreted.
#include "engine/net/UrlOpener.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/net/NetSettings.h"

extern char** environ;

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::vector<std::string> SplitSchemes(std::string_view list) {
    std::vector<std::string> out;
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && std::isspace(static_cast<unsigned char>(item.front()))) item.remove_prefix(1);
        while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back()))) item.remove_suffix(1);
        if (!item.empty()) out.push_back(Lower(item));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return out;
}

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlString {
    char* text = nullptr;
    ~CurlString() { curl_free(text); }
};

UrlCheck Refuse(std::string reason) {
    return {false, {}, std::move(reason)};
}

}  // namespace

UrlOpener::UrlOpener(Runtime& runtime, UrlOpenerConfig config)
    : runtime_(runtime), config_(std::move(config)) {
    for (auto& s : config_.extraSchemes) s = Lower(s);
}

UrlOpener::UrlOpener(Runtime& runtime)
    : UrlOpener(runtime, [&] {
          const Settings& s = runtime.settings();
          UrlOpenerConfig c;
          c.launch = SettingFlag(s, "URL_OPENER_LAUNCH", c.launch);
          c.program = s.Get("URL_OPENER_PROGRAM", c.program);
          c.extraSchemes = SplitSchemes(s.Get("URL_OPENER_EXTRA_SCHEMES"));
          return c;
      }()) {}

UrlOpener::~UrlOpener() {
    Reap();
}

UrlCheck UrlOpener::Check(std::string_view url) const {
    if (url.empty()) return Refuse("the URL is empty");
    if (url.size() > config_.maxLength) {
        return Refuse(fmt::format("the URL is {} characters long, over the limit of {}", url.size(),
                                  config_.maxLength));
    }
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return Refuse("the URL contains a control character");
        if (c == ' ') return Refuse("the URL contains a space");
    }
    if (url.front() == '-') return Refuse("the URL starts with a dash");

    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    const std::string text(url);
    // Extra schemes (store links) are not ones curl speaks, so unknown schemes must parse too.
    if (CURLUcode rc = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME)) {
        return Refuse(fmt::format("the URL does not parse: {}", curl_url_strerror(rc)));
    }
    CurlString scheme;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK || !scheme.text) {
        return Refuse("the URL has no scheme");
    }
    const std::string lowered = Lower(scheme.text);
    const bool allowed = lowered == "http" || lowered == "https" ||
                         std::find(config_.extraSchemes.begin(), config_.extraSchemes.end(), lowered) !=
                             config_.extraSchemes.end();
    if (!allowed) return Refuse(fmt::format("the scheme '{}' is not allowed", lowered));
    CurlString user, password;
    if (curl_url_get(handle.get(), CURLUPART_USER, &user.text, 0) == CURLUE_OK ||
        curl_url_get(handle.get(), CURLUPART_PASSWORD, &password.text, 0) == CURLUE_OK) {
        return Refuse("the URL carries a user name or password");
    }
    // Store links keep their own text: curl's generic form would insert a path slash
    // ("market://details/?id=...") that their handlers do not accept. It parsed, and the raw text was
    // screened above, so it is as safe to hand over as the re-serialised form.
    if (lowered != "http" && lowered != "https") return {true, text, {}};
    CurlString full;
    if (curl_url_get(handle.get(), CURLUPART_URL, &full.text, 0) != CURLUE_OK || !full.text) {
        return Refuse("the URL cannot be serialised");
    }
    std::string serialised = full.text;
    // Re-serialising can lengthen the text (a trailing slash); the limit holds for what is opened.
    if (serialised.size() > config_.maxLength) return Refuse("the URL is too long once normalised");
    return {true, std::move(serialised), {}};
}

bool UrlOpener::Open(std::string_view url) {
    UrlCheck check = Check(url);
    if (!check.ok) {
        Log::Warning("refused to open URL '{}': {}", Printable(url), check.error);
        return false;
    }
    runtime_.GetTrace().Record("url", {{"url", check.url}});
    opened_.push_back(check.url);
    Log::Debug("opening URL {}", check.url);
    return !config_.launch || Launch(check.url);
}

bool UrlOpener::Launch(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = config_.program;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("could not start {} to open {}: {}", program, url, std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void UrlOpener::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

void UrlOpener::OnFrame(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame && !children_.empty()) Reap();
}

void UrlOpener::OnShutdown() {
    Reap();
}

}  // namespace engine
