#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/net/NetSetup.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebClient.h"
#include "support/LoopbackServer.h"

namespace {

using engine::WebRequest;
using engine::WebResultKind;
using namespace std::chrono_literals;

void AddRoutes(testsupport::LoopbackServer& s) {
    auto& svr = s.server();
    svr.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello world", "text/plain");
    });
    svr.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("error page", "text/plain");
    });
    svr.Get(R"(/big/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
    });
    svr.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t total = std::stoul(req.matches[1]);
        res.set_chunked_content_provider(
            "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const std::string chunk(std::min<std::size_t>(1000, total - offset), 'y');
                return sink.write(chunk.data(), chunk.size());
            });
    });
    // One byte every 50 ms: never done within a short total time-out.
    svr.Get("/slow", [&s](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&s](std::size_t offset, httplib::DataSink& sink) {
            if (s.Stopping() || offset > 60) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(50ms);
            return sink.write("s", 1);
        });
    });
    // Headers, then silence: only the low-speed limit ends it.
    svr.Get("/stall", [&s](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&s](std::size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 100 && !s.Stopping(); ++i) std::this_thread::sleep_for(50ms);
            sink.done();
            return true;
        });
    });
    svr.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1]);
        if (left == 0) {
            res.set_content("arrived", "text/plain");
        } else {
            res.set_redirect("/redirect/" + std::to_string(left - 1));
        }
    });
    svr.Get("/to-ftp",
            [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
    svr.Get("/to-file",
            [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
}

class WebClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AddRoutes(server);
        server.Start();
        MakeRuntime({});
    }

    void MakeRuntime(engine::Settings settings) {
        rt.reset();
        engine::RuntimeOptions options;
        options.settings = std::move(settings);
        rt = std::make_unique<engine::Runtime>(std::move(options));
        engine::InstallNet(*rt);
    }
    engine::WebClient& web() { return rt->Get<engine::WebClient>(); }

    // Runs frames until the request completes, for at most a few real seconds.
    void RunUntilDone(const WebRequest& request, std::chrono::milliseconds limit = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
            rt->RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(request.IsDone()) << "request to " << request.Url() << " did not complete";
    }
    std::shared_ptr<WebRequest> Fetch(const std::string& path, engine::WebRequestOptions options = {}) {
        auto request = web().Get(server.Url(path), options);
        RunUntilDone(*request);
        return request;
    }

    testsupport::LoopbackServer server;
    std::unique_ptr<engine::Runtime> rt;
};

// Watches one request from Update, a timed task and LateUpdate, to see where in the frame it completes.
class Watcher : public engine::Component {
  public:
    std::shared_ptr<WebRequest> request;
    std::int64_t firstDoneInUpdate = -1, firstDoneInLateUpdate = -1, taskResumed = -1;
    std::string bodyInTask;

    void Update() override {
        if (request && request->IsDone() && firstDoneInUpdate < 0)
            firstDoneInUpdate = engine::Time().frameCount;
    }
    void LateUpdate() override {
        if (request && request->IsDone() && firstDoneInLateUpdate < 0) {
            firstDoneInLateUpdate = engine::Time().frameCount;
        }
    }
    engine::Task Wait() {
        co_await engine::WaitFor(request);
        taskResumed = engine::Time().frameCount;
        bodyInTask = request->Text();
    }
};

TEST_F(WebClientTest, SuccessCompletesAtTheTaskStepOfAFrame) {
    auto& object = rt->Scenes().CreateScene("Test").CreateObject("Watcher");
    auto& watcher = object.AddComponent<Watcher>();
    rt->RunFrame(1.0 / 60.0);
    watcher.request = web().Get(server.Url("/hello"));
    watcher.StartCoroutine(watcher.Wait());
    // The transfer finishes in the background, but only a frame hands it over.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (server.Hits("/hello") == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(watcher.request->IsDone());

    RunUntilDone(*watcher.request);
    const WebRequest& r = *watcher.request;
    EXPECT_EQ(r.Result().kind, WebResultKind::Success);
    EXPECT_EQ(r.Text(), "hello world");
    EXPECT_EQ(std::string(r.Bytes().begin(), r.Bytes().end()), "hello world");
    EXPECT_EQ(r.ResponseCode(), 200);
    EXPECT_EQ(r.Error(), "");
    EXPECT_FALSE(r.IsNetworkError());
    EXPECT_FALSE(r.IsHttpError());

    EXPECT_EQ(watcher.firstDoneInUpdate, -1) << "Update runs before completions are handed over";
    EXPECT_GT(watcher.firstDoneInLateUpdate, 0);
    EXPECT_EQ(watcher.taskResumed, watcher.firstDoneInLateUpdate)
        << "the waiting task resumes in that same frame";
    EXPECT_EQ(watcher.bodyInTask, "hello world");
    EXPECT_EQ(web().RequestCount(server.Url("/hello")), 1u);
    EXPECT_EQ(web().RequestCount(server.Url("/other")), 0u);
    EXPECT_EQ(web().InFlight(), 0u);
}

TEST_F(WebClientTest, NetworkAndHttpErrorsAreToldApart) {
    struct Case {
        std::string url;
        WebResultKind kind;
        long status;
        std::string errorContains;
    };
    const std::string closed = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/x";
    const Case cases[] = {
        {closed, WebResultKind::NetworkError, 0, "onnect"},
        {server.Url("/status/404"), WebResultKind::HttpError, 404, "HTTP/1.1 404 Not Found"},
        {server.Url("/status/500"), WebResultKind::HttpError, 500, "HTTP/1.1 500 Internal Server Error"},
        {server.Url("/status/204"), WebResultKind::Success, 204, ""},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/x", WebResultKind::NetworkError, 0, "ftp"},
        {"not a url at all", WebResultKind::NetworkError, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = web().Get(c.url);
        RunUntilDone(*request);
        EXPECT_EQ(request->Result().kind, c.kind) << request->Error();
        EXPECT_EQ(request->ResponseCode(), c.status);
        EXPECT_NE(request->Error().find(c.errorContains), std::string::npos) << request->Error();
        if (c.kind != WebResultKind::Success) {
            EXPECT_FALSE(request->Error().empty());
        }
        if (c.kind == WebResultKind::HttpError) {
            EXPECT_EQ(request->Text(), "error page");
        }
    }
}

TEST_F(WebClientTest, SlowServersAreCutOff) {
    engine::WebRequestOptions shortTimeout;
    shortTimeout.totalTimeoutSeconds = 0.3;
    auto slow = Fetch("/slow", shortTimeout);
    EXPECT_EQ(slow->Result().kind, WebResultKind::NetworkError);
    EXPECT_NE(slow->Error().find("timed out"), std::string::npos) << slow->Error();

    // A server that sends headers and then nothing, under a one-second low-speed window.
    engine::Settings settings;
    settings.Set("WEB_LOW_SPEED_TIME_S", "1");
    MakeRuntime(settings);
    EXPECT_EQ(web().Config().lowSpeedTimeSeconds, 1);
    auto stalled = Fetch("/stall");
    EXPECT_EQ(stalled->Result().kind, WebResultKind::NetworkError);
    EXPECT_NE(stalled->Error().find("too slow"), std::string::npos) << stalled->Error();
}

TEST_F(WebClientTest, ByteCapIsCountedAsTheBodyArrives) {
    engine::Settings settings;
    settings.Set("WEB_DOCUMENT_MAX_BYTES", "4000");
    settings.Set("WEB_IMAGE_MAX_BYTES", "20000");
    MakeRuntime(settings);
    struct Case {
        std::string path;
        engine::WebBodyKind kind;
        std::optional<std::size_t> maxBytes;
        bool ok;
    };
    const Case cases[] = {
        {"/big/4000", engine::WebBodyKind::Document, {}, true},       // exactly at the cap
        {"/big/4001", engine::WebBodyKind::Document, {}, false},      // declared length over the cap
        {"/chunked/4001", engine::WebBodyKind::Document, {}, false},  // no length: counted as it arrives
        {"/chunked/15000", engine::WebBodyKind::Image, {}, true},
        {"/chunked/20001", engine::WebBodyKind::Image, {}, false},
        {"/big/50", engine::WebBodyKind::Document, 10, false},  // the caller's own cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::WebRequestOptions options;
        options.bodyKind = c.kind;
        options.maxBytes = c.maxBytes;
        auto request = Fetch(c.path, options);
        if (c.ok) {
            EXPECT_EQ(request->Result().kind, WebResultKind::Success) << request->Error();
            EXPECT_EQ(request->Text().size(), std::stoul(c.path.substr(c.path.rfind('/') + 1)));
        } else {
            EXPECT_EQ(request->Result().kind, WebResultKind::NetworkError);
            EXPECT_NE(request->Error().find("exceeds the limit"), std::string::npos) << request->Error();
        }
    }
}

TEST_F(WebClientTest, RedirectsAreLimitedToThreeAndToHttp) {
    auto three = Fetch("/redirect/3");
    EXPECT_EQ(three->Result().kind, WebResultKind::Success) << three->Error();
    EXPECT_EQ(three->Text(), "arrived");
    EXPECT_EQ(three->Result().finalUrl, server.Url("/redirect/0"));

    auto four = Fetch("/redirect/4");
    EXPECT_EQ(four->Result().kind, WebResultKind::NetworkError);
    EXPECT_NE(four->Error().find("redirect"), std::string::npos) << four->Error();

    for (const char* path : {"/to-ftp", "/to-file"}) {
        SCOPED_TRACE(path);
        auto refused = Fetch(path);
        EXPECT_EQ(refused->Result().kind, WebResultKind::NetworkError);
        EXPECT_TRUE(refused->Text().empty());
        EXPECT_NE(refused->Error().find("not supported or disabled"), std::string::npos) << refused->Error();
    }
}

TEST_F(WebClientTest, UnreachableNetworkFailsAtOnceWithoutTouchingIt) {
    auto& reach = rt->Get<engine::Reachability>();
    reach.SetReachable(false);
    auto request = web().Get(server.Url("/hello"));
    ASSERT_TRUE(request->IsDone()) << "no frame needed";
    EXPECT_EQ(request->Result().kind, WebResultKind::NetworkError);
    EXPECT_EQ(request->Error(), "network unreachable");
    EXPECT_EQ(web().RequestCount(server.Url("/hello")), 1u) << "the game asked, even though nothing was sent";
    rt->RunFrame(1.0 / 60.0);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(server.Hits("/hello"), 0);

    reach.SetStatus(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Fetch("/hello")->Result().kind, WebResultKind::Success);

    engine::Settings offline;
    offline.Set("NETWORK_REACHABLE", "off");
    MakeRuntime(offline);
    EXPECT_EQ(rt->Get<engine::Reachability>().Status(), engine::NetworkReachability::NotReachable);
}

TEST_F(WebClientTest, AbortReleaseAndShutdownCancelWithoutWaiting) {
    auto aborted = web().Get(server.Url("/slow"));
    rt->RunFrame(1.0 / 60.0);
    aborted->Abort();
    ASSERT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->Error(), "request aborted");
    EXPECT_EQ(web().InFlight(), 0u);
    for (int i = 0; i < 5; ++i) rt->RunFrame(1.0 / 60.0);
    EXPECT_EQ(aborted->Error(), "request aborted") << "a late transfer result does not overwrite the abort";

    web().Get(server.Url("/slow"));  // released at once
    EXPECT_EQ(web().InFlight(), 0u);

    auto pending = web().Get(server.Url("/slow"));
    rt->RunFrame(1.0 / 60.0);
    rt.reset();  // would hang here if shutdown waited on the slow server
    ASSERT_TRUE(pending->IsDone());
    EXPECT_TRUE(pending->IsNetworkError());
    EXPECT_NE(pending->Error().find("shut down"), std::string::npos);
}

}  // namespace
