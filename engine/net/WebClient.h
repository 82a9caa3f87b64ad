#pragma once
// The runtime's HTTP client: GET requests run on libcurl's multi interface on one background thread;
// their completions are handed to the main thread at the BeforeTasks step of the frame, so a timed
// task waiting on one resumes in that frame's task step.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/RuntimeModule.h"
#include "engine/core/Settings.h"
#include "engine/net/WebRequest.h"

namespace engine {

class Runtime;

// The client's safe defaults; each is a setting so a run or a test can tighten it.
struct WebClientConfig {
    double connectTimeoutSeconds = 10;            // WEB_CONNECT_TIMEOUT_S
    double totalTimeoutSeconds = 30;              // WEB_TIMEOUT_S
    long lowSpeedLimitBytesPerSecond = 1;         // WEB_LOW_SPEED_LIMIT_BPS: slower than this ...
    long lowSpeedTimeSeconds = 15;                // WEB_LOW_SPEED_TIME_S: ... for this long aborts
    long maxRedirects = 3;                        // WEB_MAX_REDIRECTS
    std::size_t documentMaxBytes = 256 * 1024;    // WEB_DOCUMENT_MAX_BYTES
    std::size_t imageMaxBytes = 4 * 1024 * 1024;  // WEB_IMAGE_MAX_BYTES

    // The defaults above, replaced by whichever settings are present and valid (the others are logged).
    static WebClientConfig FromSettings(const Settings& settings);
    // The settings above that are present and not valid.
    static std::vector<SettingProblem> Check(const Settings& settings);
};

// Issues GET requests for the game; only http and https, certificates always verified.
class WebClient final : public RuntimeModule {
  public:
    WebClient(Runtime& runtime, WebClientConfig config);
    explicit WebClient(Runtime& runtime);
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET of `url`. While the platform reports no network it completes at once as a
    // NetworkError "network unreachable" without touching the network.
    std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});

    // How many times Get was called for `url` in this run, and for any URL.
    std::size_t RequestCount(std::string_view url) const;
    std::size_t RequestCount() const { return totalRequests_; }
    // Requests started and not yet completed.
    std::size_t InFlight() const { return inFlight_.size(); }
    // Their URLs, oldest first, for a message about what is still awaited.
    std::vector<std::string> InFlightUrls() const;
    const WebClientConfig& Config() const { return config_; }

    void OnFrame(FramePhase phase) override;
    // Cancels every request without waiting for the network; they complete as NetworkErrors.
    void OnShutdown() override;

    // Hands finished transfers to their requests now (the frame does this at BeforeTasks).
    void DeliverCompleted();

  private:
    friend class WebRequest;
    class Worker;
    void Cancel(std::uint64_t id);
    void Stop();

    Runtime& runtime_;
    WebClientConfig config_;
    std::unique_ptr<Worker> worker_;  // started with the first request that reaches the network
    std::unordered_map<std::uint64_t, WebRequest*> inFlight_;
    std::map<std::string, std::size_t, std::less<>> requestCounts_;
    std::size_t totalRequests_ = 0;
    std::uint64_t nextId_ = 1;
    bool stopped_ = false;
};

}  // namespace engine
