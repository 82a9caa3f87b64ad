#pragma once
// Opens a web page for the game (a store page, the publisher's site). A URL is checked with curl's URL
// parser and handed re-serialised, as the single argument, to the desktop's opener; headless runs and
// tests only record it.
#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RuntimeModule.h"

namespace engine {

class Runtime;

// The verdict on a URL: when accepted, the URL to open (re-serialised for http and https, as given for
// an extra scheme), else why not.
struct UrlCheck {
    bool ok = false;
    std::string url;
    std::string error;
};

// How the opener behaves; UrlOpener(Runtime&) reads these from settings.
struct UrlOpenerConfig {
    bool launch = false;                    // URL_OPENER_LAUNCH: really run the desktop's opener
    std::string program = "xdg-open";       // URL_OPENER_PROGRAM: looked up on PATH
    std::vector<std::string> extraSchemes;  // URL_OPENER_EXTRA_SCHEMES: comma-separated, e.g. store links
    std::size_t maxLength = 2048;
};

// Validates, records and (when launching is on) opens URLs.
class UrlOpener final : public RuntimeModule {
  public:
    UrlOpener(Runtime& runtime, UrlOpenerConfig config);
    explicit UrlOpener(Runtime& runtime);
    ~UrlOpener() override;

    // Whether `url` may be opened: http or https (or an extra scheme), absolute, no user or password,
    // no control characters or spaces, no leading dash, at most maxLength characters.
    UrlCheck Check(std::string_view url) const;
    // Opens `url` when it passes Check: records it in the trace as `url` {url} and in Opened(), then runs
    // the opener if launching is on. A refused URL is logged and not opened. False when refused or when
    // the opener could not be started.
    bool Open(std::string_view url);

    // Every URL opened in this run, as UrlCheck gave it, in order.
    const std::vector<std::string>& Opened() const { return opened_; }
    const UrlOpenerConfig& Config() const { return config_; }

    // Collects opener processes that have ended.
    void OnFrame(FramePhase phase) override;
    void OnShutdown() override;

  private:
    bool Launch(const std::string& url);
    void Reap();

    Runtime& runtime_;
    UrlOpenerConfig config_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

}  // namespace engine
