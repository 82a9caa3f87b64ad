// Approach: one worker thread owns a CURLM handle. The main thread queues new transfers and
// cancellations under a mutex and wakes the worker with curl_multi_wakeup; the worker adds and removes
// easy handles, drives curl_multi_perform and curl_multi_poll, and queues finished outcomes. The main
// thread collects them at BeforeTasks and completes the matching WebRequest, so every request changes
// state on the main thread only. The byte cap is enforced in the write callback as data arrives, which
// also covers chunked bodies that announce no length.
#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Runtime.h"
#include "engine/net/Reachability.h"

namespace engine {

namespace {

void GlobalCurlInit() {
    // The flag is static, so a second client in the same process does not initialise curl again.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(double seconds) {
    // Rounds to the nearest millisecond, so 1.5 gives 1500. A negative time becomes 0, which curl
    // takes as no limit when it is the total timeout.
    return static_cast<long>(std::llround(std::max(0.0, seconds) * 1000.0));
}

// Settings hold text; a value that is not a finite, non-negative number keeps the default and is
// added to `problems`.
template <class N>
void ReadNumber(const Settings& settings, const char* key, N& target, std::vector<SettingProblem>& problems) {
    // A missing key is no problem: the target keeps its default and nothing is reported.
    const auto text = settings.Find(key);
    if (!text) return;
    // NaN as the fallback makes text that is not a number fail the isfinite test below, so one
    // check covers both unreadable and out-of-range values.
    const double v = settings.GetNumber(key, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(v) || v < 0) {
        problems.push_back({key, "'" + Printable(*text) + "' is not a non-negative number"});
        return;
    }
    // For an integer target the cast drops the fraction: 2.9 becomes 2.
    target = static_cast<N>(v);
}

// Shared by FromSettings and Check, so what is reported as a problem is exactly what falls back to
// its default. The defaults are those of a fresh WebClientConfig.
WebClientConfig ReadConfig(const Settings& settings, std::vector<SettingProblem>& problems) {
    WebClientConfig c;
    ReadNumber(settings, "WEB_CONNECT_TIMEOUT_S", c.connectTimeoutSeconds, problems);
    ReadNumber(settings, "WEB_TIMEOUT_S", c.totalTimeoutSeconds, problems);
    ReadNumber(settings, "WEB_LOW_SPEED_LIMIT_BPS", c.lowSpeedLimitBytesPerSecond, problems);
    ReadNumber(settings, "WEB_LOW_SPEED_TIME_S", c.lowSpeedTimeSeconds, problems);
    ReadNumber(settings, "WEB_MAX_REDIRECTS", c.maxRedirects, problems);
    ReadNumber(settings, "WEB_DOCUMENT_MAX_BYTES", c.documentMaxBytes, problems);
    ReadNumber(settings, "WEB_IMAGE_MAX_BYTES", c.imageMaxBytes, problems);
    return c;
}

// Gives an empty string, not null, for a status outside the list; HttpErrorText tests the first
// character and then leaves the phrase out.
const char* ReasonPhrase(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 410:
            return "Gone";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

// "HTTP/1.1 404 Not Found" as the server sent it; HTTP/2 carries no reason phrase, so one is added.
std::string HttpErrorText(const std::string& statusLine, long status) {
    auto firstSpace = statusLine.find(' ');
    auto secondSpace =
        firstSpace == std::string::npos ? std::string::npos : statusLine.find(' ', firstSpace + 1);
    // The line is kept only when something follows the second space. "HTTP/2 404 " has that space
    // at index 10 and is 11 characters long, so it is rebuilt below as "HTTP/2 404 Not Found".
    if (secondSpace != std::string::npos && secondSpace + 1 < statusLine.size()) return statusLine;
    // With no status line at all the version is plain "HTTP", giving for example "HTTP 404 Not
    // Found".
    std::string version = firstSpace == std::string::npos ? "HTTP" : statusLine.substr(0, firstSpace);
    std::string text = fmt::format("{} {}", version, status);
    if (const char* reason = ReasonPhrase(status); *reason) text += fmt::format(" {}", reason);
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------

class WebClient::Worker {
  public:
    // All the worker needs for one transfer, with cap and timeout already resolved by Get. It
    // carries the id rather than a WebRequest pointer, because the request may be destroyed on the
    // main thread while the transfer runs.
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        std::size_t maxBytes = 0;
        long totalTimeoutMs = 0;
    };
    // The result on its way back; DeliverCompleted uses the id to find the request, if it is still
    // waiting.
    struct Outcome {
        std::uint64_t id = 0;
        WebResult result;
    };

    explicit Worker(const WebClientConfig& config) : config_(config), multi_(curl_multi_init()) {
        // Started in the body, not in the initialiser list: Run uses the mutex and the queues,
        // which are declared after thread_ and so would not be constructed yet.
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Wakes a worker sleeping in curl_multi_poll, so the join does not sit out the poll's
        // timeout. The multi handle is cleaned up after the join, because Run uses it until it
        // returns.
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Add(Job job) {
        {
            std::lock_guard lock(mutex_);
            adds_.push_back(std::move(job));
        }
        // A wakeup sent while the worker is not polling is remembered by curl and ends its next
        // poll at once, so a job queued just after the worker emptied the queues is not left
        // waiting.
        curl_multi_wakeup(multi_);
    }
    void Cancel(std::uint64_t id) {
        {
            std::lock_guard lock(mutex_);
            cancels_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }
    std::vector<Outcome> TakeOutcomes() {
        std::lock_guard lock(mutex_);
        // Hands over the whole list and leaves an empty one, so the lock is not held while
        // requests are completed.
        return std::exchange(outcomes_, {});
    }

  private:
    // State of one running transfer, used by the worker thread. It lives on the heap behind a
    // unique_ptr because curl keeps raw pointers to it and to its error buffer, which must stay
    // valid while transfers_ grows or shrinks.
    struct Transfer {
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        std::string url;
        std::size_t maxBytes = 0;
        bool lengthChecked = false;
        bool overCap = false;
        std::string body;
        std::string statusLine;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    // Receives each piece of the body from curl. Returning anything but the number of bytes
    // offered makes curl abort, and overCap then tells Finish that the cap was the cause.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (!t.lengthChecked) {
            // A declared length over the cap fails before any of it is read.
            t.lengthChecked = true;
            // Stays below zero when the server announced no length; the running check below then
            // does the limiting.
            curl_off_t declared = -1;
            curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
            if (declared > 0 && static_cast<std::uint64_t>(declared) > t.maxBytes) {
                t.overCap = true;
                return 0;
            }
        }
        // Written as a subtraction, which cannot wrap because the body never grows past maxBytes.
        // With a cap of 100 and 90 bytes held, 10 more are taken and 11 abort the transfer.
        if (n > t.maxBytes - t.body.size()) {
            t.overCap = true;
            return 0;  // curl aborts the transfer with a write error
        }
        t.body.append(data, n);
        return n;
    }

    // Called by curl once per header line; the data is not null-terminated, hence the view with an
    // explicit length. Lines other than status lines are accepted and ignored.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            // Each redirect hop starts a new response; the last status line is the one that counts.
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            t.statusLine.assign(line);
            // The new response has its own declared length, so OnBody must look at it again.
            t.lengthChecked = false;
        }
        return n;
    }

    // Sets up one easy handle and gives it to the multi handle. The transfer itself advances in
    // Run's curl_multi_perform.
    void Start(Job job) {
        auto t = std::make_unique<Transfer>();
        t->id = job.id;
        t->url = std::move(job.url);
        t->maxBytes = job.maxBytes;
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        // Keeps curl from using signals for its timeouts, which is not workable in a process with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same two schemes, so a server cannot send the transfer on to,
        // say, a file URL.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, config_.maxRedirects);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(config_.connectTimeoutSeconds));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.totalTimeoutMs);
        // Together with the next option this ends a stalled transfer: one that stays below this
        // many bytes per second for lowSpeedTimeSeconds fails, even if the total timeout is far
        // off.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, config_.lowSpeedLimitBytesPerSecond);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, config_.lowSpeedTimeSeconds);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Cellblock");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        // A transfer that cannot be added still publishes an outcome; otherwise its request would
        // stay in flight until shutdown.
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            WebResult r;
            r.errorText = "could not start the transfer";
            r.finalUrl = t->url;
            curl_easy_cleanup(e);
            Publish({t->id, std::move(r)});
            return;
        }
        transfers_.push_back(std::move(t));
    }

    void Drop(std::vector<std::unique_ptr<Transfer>>::iterator it) {
        // curl requires the easy handle to leave the multi handle before it is cleaned up, and the
        // Transfer goes last because the handle points into it. The iterator is invalid
        // afterwards.
        curl_multi_remove_handle(multi_, (*it)->easy);
        curl_easy_cleanup((*it)->easy);
        transfers_.erase(it);
    }

    // Turns curl's result into a WebResult, then drops the transfer and publishes. The order of
    // the branches decides which error is reported when several apply.
    void Finish(CURL* easy, CURLcode code) {
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [easy](const auto& t) { return t->easy == easy; });
        if (it == transfers_.end()) return;
        Transfer& t = **it;
        WebResult r;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.statusCode);
        char* effective = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        // Copied into the result now, since the effective URL belongs to the easy handle and is
        // gone after Drop.
        r.finalUrl = effective ? effective : t.url;
        r.body = std::move(t.body);
        // A 404 page over the cap is an HttpError. A 500 whose connection breaks halfway is not:
        // its code is neither OK nor over the cap, so it ends below as a network error.
        if (r.statusCode >= 400 && (code == CURLE_OK || t.overCap)) {
            // A large error page still says which error it was.
            r.kind = WebResultKind::HttpError;
            r.errorText = HttpErrorText(t.statusLine, r.statusCode);
        } else if (t.overCap) {
            r.kind = WebResultKind::NetworkError;
            r.errorText = fmt::format("response body exceeds the limit of {} bytes", t.maxBytes);
        } else if (code == CURLE_OUT_OF_MEMORY && t.body.empty() && !t.errorBuffer[0]) {
            // curl gives up on a header line over CURL_MAX_HTTP_HEADER with a bare "Out of memory".
            r.kind = WebResultKind::NetworkError;
            r.errorText = fmt::format("a response header is larger than the {} KiB accepted",
                                      CURL_MAX_HTTP_HEADER / 1024);
        } else if (code != CURLE_OK) {
            r.kind = WebResultKind::NetworkError;
            // The error buffer holds the more specific message; when curl left it empty, the
            // general text for the code is used.
            r.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        } else {
            r.kind = WebResultKind::Success;
        }
        // Saved because Drop destroys the Transfer that `t` refers to.
        const std::uint64_t id = t.id;
        Drop(it);
        Publish({id, std::move(r)});
    }

    void Publish(Outcome outcome) {
        std::lock_guard lock(mutex_);
        outcomes_.push_back(std::move(outcome));
    }

    // The worker's loop: take the queued work, start and cancel transfers, let curl move data,
    // collect what has ended, then sleep until there is activity.
    void Run() {
        for (;;) {
            std::vector<Job> adds;
            std::vector<std::uint64_t> cancels;
            {
                std::lock_guard lock(mutex_);
                // Jobs still queued here are not started; WebClient::Stop completes their requests
                // itself.
                if (stop_) break;
                // Swapped out under the lock and handled after it is released, so Get and Cancel
                // do not wait on curl calls, and Finish can take the same mutex in Publish.
                adds.swap(adds_);
                cancels.swap(cancels_);
            }
            // Adds first, so a cancel queued right after its add finds the transfer.
            for (auto& job : adds) Start(std::move(job));
            for (std::uint64_t id : cancels) {
                auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                       [id](const auto& t) { return t->id == id; });
                // Nothing is found when the transfer has already ended. Its outcome may still be
                // queued, and DeliverCompleted then discards it.
                if (it != transfers_.end()) Drop(it);
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                // Finish removes the handle, which invalidates `msg`, so the handle and result
                // code are passed by value and `msg` is not read again.
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
            }
            // Returns on socket activity, on a wakeup, or after 1000 ms at the latest; curl
            // shortens the wait itself when one of its own timers is due sooner.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        while (!transfers_.empty()) Drop(transfers_.begin());
    }

    const WebClientConfig config_;
    // Driven by the worker thread. The other thread may only call curl_multi_wakeup on it while
    // the worker runs, the one multi function curl allows from elsewhere.
    CURLM* multi_;
    std::thread thread_;
    // Guards stop_, adds_, cancels_ and outcomes_, which both threads touch.
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<Job> adds_;
    std::vector<std::uint64_t> cancels_;
    std::vector<Outcome> outcomes_;
    std::vector<std::unique_ptr<Transfer>> transfers_;  // worker thread only
};

// ---------------------------------------------------------------------------------------------------

WebClientConfig WebClientConfig::FromSettings(const Settings& settings) {
    // Logs each problem and carries on with the default, so a bad setting does not stop the client
    // from starting.
    std::vector<SettingProblem> problems;
    WebClientConfig c = ReadConfig(settings, problems);
    for (const SettingProblem& p : problems)
        Log::Warning("setting {} {}; keeping the default", p.key, p.message);
    return c;
}

// Same reading as FromSettings, but the problems are returned instead of logged and the
// configuration is thrown away.
std::vector<SettingProblem> WebClientConfig::Check(const Settings& settings) {
    std::vector<SettingProblem> problems;
    ReadConfig(settings, problems);
    return problems;
}

WebClient::WebClient(Runtime& runtime, WebClientConfig config) : runtime_(runtime), config_(config) {}

WebClient::WebClient(Runtime& runtime)
    : WebClient(runtime, WebClientConfig::FromSettings(runtime.settings())) {}

WebClient::~WebClient() {
    Stop();
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequestOptions options) {
    // Counted before the refusals below, so requests that fail at once are included in both
    // counts.
    ++totalRequests_;
    ++requestCounts_[url];
    auto request = std::make_shared<WebRequest>(WebRequest::Key{}, this, nextId_++, url);
    // Completes the request before it is returned, so the caller gets one that is already done and
    // was never in flight.
    auto fail = [&](std::string text) {
        WebResult r;
        r.errorText = std::move(text);
        r.finalUrl = request->Url();
        request->Complete(std::move(r));
        return request;
    };
    if (stopped_) return fail("the web client has shut down");
    // A runtime without a Reachability module counts as online.
    if (const auto* reach = runtime_.TryGet<Reachability>(); reach && !reach->IsReachable()) {
        return fail("network unreachable");
    }
    // A cap given with the request wins; otherwise the body kind picks the configured one.
    const std::size_t cap = options.maxBytes.value_or(
        options.bodyKind == WebBodyKind::Image ? config_.imageMaxBytes : config_.documentMaxBytes);
    const double timeout = options.totalTimeoutSeconds.value_or(config_.totalTimeoutSeconds);
    if (!worker_) {
        // curl and its TLS stack start with the first request (on the main thread, before the worker
        // exists): a run that fetches nothing, offline or headless, never pays for them.
        GlobalCurlInit();
        worker_ = std::make_unique<Worker>(config_);
    }
    // Held as a raw pointer, so the map does not keep the request alive. Its destructor calls
    // Cancel, which takes the entry out before the pointer can dangle.
    inFlight_.emplace(request->id_, request.get());
    worker_->Add({request->id_, std::move(url), cap, Milliseconds(timeout)});
    return request;
}

std::size_t WebClient::RequestCount(std::string_view url) const {
    auto it = requestCounts_.find(url);
    return it == requestCounts_.end() ? 0 : it->second;
}

std::vector<std::string> WebClient::InFlightUrls() const {
    std::vector<std::pair<std::uint64_t, const WebRequest*>> byId(inFlight_.begin(), inFlight_.end());
    // Ids are handed out in rising order, so sorting by them lists the URLs in the order they were
    // requested.
    std::sort(byId.begin(), byId.end());
    std::vector<std::string> urls;
    for (const auto& [id, request] : byId) urls.push_back(request->Url());
    return urls;
}

void WebClient::OnFrame(FramePhase phase) {
    if (phase == FramePhase::BeforeTasks) DeliverCompleted();
}

void WebClient::DeliverCompleted() {
    if (!worker_) return;
    for (auto& outcome : worker_->TakeOutcomes()) {
        auto it = inFlight_.find(outcome.id);
        if (it == inFlight_.end()) continue;  // aborted or released meanwhile
        WebRequest* request = it->second;
        // Removed before completing, so a finished request no longer counts as in flight.
        inFlight_.erase(it);
        request->Complete(std::move(outcome.result));
    }
}

void WebClient::Cancel(std::uint64_t id) {
    // An id that is no longer in flight is ignored, and the worker is not woken for it.
    if (inFlight_.erase(id) && worker_) worker_->Cancel(id);
}

void WebClient::OnShutdown() {
    Stop();
}

void WebClient::Stop() {
    // Runs from both OnShutdown and the destructor; the second call does nothing.
    if (stopped_) return;
    // Set before the rest, so a later Get fails at once instead of creating a new worker.
    stopped_ = true;
    worker_.reset();  // joins the worker; curl_multi_poll is woken, so this does not wait on the network
    // With the worker gone no outcome can arrive, so whatever is left is completed here.
    // Completing also clears each request's client pointer, which lets a request outlive the
    // client.
    auto pending = std::exchange(inFlight_, {});
    for (auto& [id, request] : pending) {
        WebResult r;
        r.errorText = "request cancelled: the runtime shut down";
        r.finalUrl = request->Url();
        request->Complete(std::move(r));
    }
}

// ---------------------------------------------------------------------------------------------------

WebRequest::~WebRequest() {
    // The pointer is null once the request is complete, so a finished request does not call a
    // client that may already be destroyed.
    if (client_) client_->Cancel(id_);
}

void WebRequest::Abort() {
    if (done_) return;
    // Has to come before Complete, which clears client_. The entry is then out of the map, so a
    // late outcome cannot overwrite the aborted result.
    if (client_) client_->Cancel(id_);
    WebResult r;
    r.errorText = "request aborted";
    r.finalUrl = url_;
    Complete(std::move(r));
}

void WebRequest::Complete(WebResult result) {
    // Cuts the link to the client; from here on neither Abort nor the destructor calls it.
    client_ = nullptr;
    result_ = std::move(result);
    done_ = true;
}

}  // namespace engine
