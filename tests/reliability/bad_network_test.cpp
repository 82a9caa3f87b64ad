// A content server that stalls, trickles, cuts the connection, floods or answers garbage: frames keep
// running while the requests are outstanding, and every online manager keeps its defaults.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/online/CrossPromotionManager.h"
#include "game/online/VideoRewardDataBaseManager.h"
#include "game/online/WebManager.h"
#include "game/online/support/OnlineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

// Points the three online managers at a server that misbehaves in one way per path prefix, and
// checks that none of them takes over bad data. SetUp registers the routes and starts both
// servers; StartManagers then builds a runtime whose base address includes the chosen prefix, so
// the managers' own requests land on that route. Handlers run on server threads and meet the test
// through pending, the count of held requests, and release, which lets them finish. Tests wait
// with RunUntil before ExpectDefaults, since untouched defaults prove little until the requests
// have got somewhere.
class BadNetwork : public onlinetest::OnlineFixture {
  protected:
    void SetUp() override {
        auto& http = server.server();
        // Accepts, then holds the answer back until the test lets it go.
        http.Get("/stall/.*", [this](const httplib::Request&, httplib::Response& res) {
            // Counts the request as held. The loop below also ends when the server stops, so a
            // test that fails before setting release does not leave this thread waiting at
            // shutdown.
            ++pending;
            while (!release && !server.Stopping()) std::this_thread::sleep_for(5ms);
            --pending;
            res.set_content("<GameData><Islive>1</Islive></GameData>", "application/xml");
        });
        // Headers at once, then one byte now and then until released.
        http.Get("/trickle/.*", [this](const httplib::Request&, httplib::Response& res) {
            ++pending;
            // httplib calls this again and again until done is signalled. A byte each 20 ms keeps
            // the connection from falling idle, so a limit on the silence between reads would not
            // end it.
            res.set_chunked_content_provider("application/xml", [this](std::size_t, httplib::DataSink& sink) {
                if (release || server.Stopping()) {
                    --pending;
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(20ms);
                return sink.write("<", 1);
            });
        });
        // Promises a whole document, sends half of it, then drops the connection.
        http.Get("/cut/.*", [](const httplib::Request&, httplib::Response& res) {
            // 38 characters are sent where 76 are promised. The half already holds a complete
            // Islive element, so a reader that used the partial text would have something to
            // apply.
            const std::string half = "<GameData><Islive>1</Islive><Name>Cell";
            // The provider runs after the handler has returned, so it owns its copy of half;
            // returning false on the second call makes httplib drop the connection.
            res.set_content_provider(half.size() * 2, "application/xml",
                                     [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         return sink.write(half.data(), half.size());
                                     });
        });
        // Far more than any document may be.
        http.Get("/huge/.*", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/xml",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // The offset is tested before each 64 KiB block and
                                                 // 4 MiB itself still passes, so 65 blocks go out.
                                                 // Chunked sending announces no length, so the client
                                                 // can notice the size only while reading.
                                                 if (offset > 4u * 1024 * 1024) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string block(64 * 1024, 'x');
                                                 return sink.write(block.data(), block.size());
                                             });
        });
        // Another server with the sample documents, which the content server redirects to.
        for (const auto& [path, file] : {std::pair{"/GetGameData.aspx", "GameData.xml"},
                                         {"/GetCrossPromoAdsForGame.aspx", "CrossPromoAdsForGame.xml"},
                                         {"/GetVideoRewards.aspx", "VideoRewards.xml"}}) {
            std::ifstream in(std::filesystem::path(CELLBLOCK_CONTENT_DIR) / "server/games/86" / file);
            std::stringstream document;
            document << in.rdbuf();
            elsewhere.Serve(path, document.str());
        }
        elsewhere.Start();
        http.Get("/away/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // Keeps the document's name and writes a new query: /away/GetGameData.aspx leads to
            // GetGameData.aspx?gameId=86 on the other server, which really has it.
            res.set_redirect(elsewhere.Base() + req.matches[1].str() + "?gameId=86");
        });
        // One header line of 2 MB.
        http.Get("/bigheader/.*", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Padding", std::string(2 * 1024 * 1024, 'a'));
            res.set_content("<GameData><Islive>1</Islive></GameData>", "application/xml");
        });
        http.Get("/garbage/.*", [](const httplib::Request&, httplib::Response& res) {
            std::string junk;
            // 131 is odd, so the bytes run through all 256 values before repeating, 16 times in
            // 4096, zero included; the same junk comes on each run.
            for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 131 + 7) % 256));
            res.set_content(junk, "application/xml");
        });
        // Last, so that no request can arrive before its route exists.
        server.Start();
    }

    // A runtime at `base` with the three online managers in one scene, started by a first frame.
    void StartManagers(const std::string& base) {
        engine::Settings settings = SettingsFor(base);
        settings.Set("WEB_TIMEOUT_S", "2");
        MakeRuntime(std::move(settings));
        engine::Scene& scene = rt().Scenes().CreateScene("Boot");
        scene.CreateObject("WebManager").AddComponent<WebManager>();
        scene.CreateObject("CrossPromotionManager").AddComponent<CrossPromotionManager>();
        scene.CreateObject("VideoRewardDataBaseManager").AddComponent<VideoRewardDataBaseManager>();
        Frames(1);
    }

    // The ASSERTs return from this helper only, not from the test that calls it; they guard the
    // pointers used right after.
    void ExpectDefaults() {
        ASSERT_NE(WebManager::Instance(), nullptr);
        EXPECT_EQ(WebManager::Instance()->CurrentGameData(), GameData{});
        ASSERT_NE(CrossPromotionManager::Instance(), nullptr);
        EXPECT_EQ(CrossPromotionManager::Instance()->crossPromotionInfo.value_or(CrossPromotionInfo{}),
                  CrossPromotionInfo{});
        ASSERT_NE(VideoRewardDataBaseManager::Instance(), nullptr);
        EXPECT_EQ(VideoRewardDataBaseManager::Instance()->videoRewardsInfo, VideoRewards{});
    }

    testsupport::LoopbackServer server;
    testsupport::LoopbackServer elsewhere;
    std::atomic<int> pending{0};
    std::atomic<bool> release{false};
};

TEST_F(BadNetwork, FramesRunWhileTheServerHoldsEveryRequest) {
    for (const char* mode : {"stall", "trickle"}) {
        SCOPED_TRACE(mode);
        // The round before left this true; without the reset the handlers would answer at once and
        // pending might never be seen at 3.
        release = false;
        StartManagers(server.Base() + mode + "/");
        ASSERT_TRUE(RunUntil([&] { return pending.load() == 3; })) << "all three requests reach the server";
        const int before = rt().Time().frameCount;
        Frames(120);
        EXPECT_EQ(rt().Time().frameCount, before + 120);
        EXPECT_EQ(pending.load(), 3) << "the frames ran while every request was still outstanding";
        ExpectDefaults();
        // Lets the held handlers go and waits until none is left, so the next mode counts from
        // zero and its managers start with no old request still held.
        release = true;
        ASSERT_TRUE(RunUntil([&] { return pending.load() == 0; }));
        Frames(5);
    }
}

TEST_F(BadNetwork, BrokenAnswersKeepTheDefaults) {
    for (const char* mode : {"cut", "huge", "garbage"}) {
        SCOPED_TRACE(mode);
        // Failures logged in the previous mode would otherwise end the wait below at once.
        ClearLog();
        StartManagers(server.Base() + mode + "/");
        // Each manager logs the failure of its request; wait for all three.
        ASSERT_TRUE(RunUntil([&] {
            for (const char* manager :
                 {"WebManager: ", "CrossPromotionManager: ", "VideoRewardDataBaseManager: "}) {
                bool failed = false;
                for (const std::string& line : Logged()) {
                    failed = failed || ((line.starts_with("warning: ") || line.starts_with("error: ")) &&
                                        line.find(manager) != std::string::npos);
                }
                if (!failed) return false;
            }
            return true;
        })) << ::testing::PrintToString(Logged());
        Frames(5);
        ExpectDefaults();
    }
}

// The three documents, like the promotion image, are used only from the content server itself.
TEST_F(BadNetwork, ADocumentRedirectedToAnotherServerIsNotApplied) {
    StartManagers(server.Base() + "away/");
    ASSERT_TRUE(RunUntil([&] {
        for (const char* manager :
             {"WebManager: ", "CrossPromotionManager: ", "VideoRewardDataBaseManager: "}) {
            if (LoggedLine(std::string(manager) + "the document was redirected to " + elsewhere.Base())
                    .empty())
                return false;
        }
        return true;
    })) << ::testing::PrintToString(Logged());
    // Three arrivals, one per manager, show the documents were fetched and then turned down, not
    // merely missing.
    EXPECT_EQ(elsewhere.Targets().size(), 3u) << "the redirects were followed";
    Frames(5);
    ExpectDefaults();
}

TEST_F(BadNetwork, AnOversizedHeaderIsReportedAsOne) {
    StartManagers(server.Base() + "bigheader/");
    std::string line;
    // The assignment keeps the matching line for the check below; LoggedLine gives an empty string
    // until there is one.
    ASSERT_TRUE(RunUntil([&] { return !(line = LoggedLine("WebManager: GET")).empty(); }))
        << ::testing::PrintToString(Logged());
    EXPECT_TRUE(
        line.ends_with("failed with a network error: a response header is larger than the 100 KiB accepted"))
        << line;
    ExpectDefaults();
}

}  // namespace
