#pragma once
// One HTTP GET issued through the WebClient, and its result. A timed task waits on it with
// `co_await engine::WaitFor(request)` and reads the result on the main thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

class WebClient;

// How a request ended.
enum class WebResultKind {
    Success,       // a response with a status below 400
    NetworkError,  // no response: refused, unreachable, timed out, over the byte cap, refused scheme, aborted
    HttpError,     // a response with a status of 400 or more
};

// What a finished request delivered.
struct WebResult {
    WebResultKind kind = WebResultKind::NetworkError;
    std::string errorText;  // curl's text, or "HTTP/1.1 404 Not Found" for an HTTP error; empty on success
    long statusCode = 0;    // the last response's status; 0 when none arrived
    std::string body;       // the response body as received (also of an HTTP error)
    std::string finalUrl;   // where the last redirect led; the request's URL when none

    bool IsSuccess() const { return kind == WebResultKind::Success; }
    bool IsNetworkError() const { return kind == WebResultKind::NetworkError; }
    bool IsHttpError() const { return kind == WebResultKind::HttpError; }
    // The body as text and as bytes (an image to decode).
    const std::string& Text() const { return body; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

// Which byte cap a request gets: documents are small, images may be larger.
enum class WebBodyKind { Document, Image };

// Per-request choices; everything unset comes from the client's settings.
struct WebRequestOptions {
    WebBodyKind bodyKind = WebBodyKind::Document;
    std::optional<std::size_t> maxBytes;        // replaces the cap of `bodyKind`
    std::optional<double> totalTimeoutSeconds;  // replaces WEB_TIMEOUT_S
};

// A GET in flight or finished. Dropping the last reference to a running request cancels it.
class WebRequest final : public AsyncOperation {
    struct Key {};

  public:
    WebRequest(Key, WebClient* client, std::uint64_t id, std::string url)
        : client_(client), id_(id), url_(std::move(url)) {}
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url_; }
    // True once the result is there; becomes true on the main thread only, before timed tasks resume.
    bool IsDone() const override { return done_; }
    // The outcome; a NetworkError without text until IsDone().
    const WebResult& Result() const { return result_; }

    // Shortcuts over Result(), named as the game reads them.
    bool IsNetworkError() const { return done_ && result_.IsNetworkError(); }
    bool IsHttpError() const { return done_ && result_.IsHttpError(); }
    const std::string& Error() const { return result_.errorText; }
    const std::string& Text() const { return result_.body; }
    std::span<const std::uint8_t> Bytes() const { return result_.Bytes(); }
    long ResponseCode() const { return result_.statusCode; }

    // Cancels a running request: it completes at once as a NetworkError "request aborted".
    void Abort();

  private:
    friend class WebClient;
    void Complete(WebResult result);

    WebClient* client_;  // null once finished or once the client shut down
    std::uint64_t id_;
    std::string url_;
    bool done_ = false;
    WebResult result_;
};

}  // namespace engine
