/*
 * Exercises the app's content server over real sockets, then lets the game's managers run against
 * it. A small raw client sends targets byte for byte, so routing and path checks see exactly what
 * the tables list, and a wrapper runs the server on a thread for the length of a test. Further
 * tests read the served documents with the game's own schemas, check symbolic links and command
 * line options, and boot the real content to count its requests. Server lifetime matters
 * throughout: it must be stopped before its folder is deleted, and the game must be shut down
 * before it.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/Cli.h"
#include "app/ContentServer.h"
#include "engine/core/Runtime.h"
#include "engine/media/ImageDecoder.h"
#include "engine/net/WebClient.h"
#include "game/online/CrossPromotionInfo.h"
#include "game/online/CrossPromotionManager.h"
#include "game/online/GameData.h"
#include "game/online/VideoRewardDataBaseManager.h"
#include "game/online/VideoRewards.h"
#include "game/online/WebManager.h"
#include "game/online/support/OnlineFixture.h"

namespace {

namespace fs = std::filesystem;

// A status of 0 means that the connection failed or the reply had no HTTP/1.1 status line. An
// empty contentType means that the header was not found.
struct RawResponse {
    int status = 0;
    std::string contentType;
    std::string body;
};

// One request with the target sent exactly as written (no client-side clean-up of "..").
RawResponse RawGet(int port, const std::string& target) {
    RawResponse out;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return out;
    }
    // "Connection: close" makes the server end the connection after its reply, and that end is
    // what finishes the receive loop below.
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ::send(fd, request.data(), request.size(), 0);
    std::string response;
    char buffer[4096];
    // recv gives 0 once the peer has closed and a negative value on an error; both end the loop,
    // and what has arrived so far is still parsed.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        response.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    // "HTTP/1.1 " is 9 characters long, so for "HTTP/1.1 404 Not Found" the three characters from
    // offset 9 give 404.
    if (response.rfind("HTTP/1.1 ", 0) == 0) out.status = std::stoi(response.substr(9, 3));
    const auto headersEnd = response.find("\r\n\r\n");
    // The header counts only if it starts before the blank line, so the same text inside a body is
    // not mistaken for it. The name is 14 characters long with its colon and space, and the value
    // runs to the next line end.
    const auto type = response.find("Content-Type: ");
    if (type != std::string::npos && type < headersEnd)
        out.contentType = response.substr(type + 14, response.find("\r\n", type) - type - 14);
    if (headersEnd != std::string::npos) out.body = response.substr(headersEnd + 4);
    return out;
}

// The app's content server over a root, serving on its own thread for one test.
class RunningServer {
  public:
    // Port 0 asks the system for a free port, which callers read back through port(). A failed
    // bind throws before the thread is created, so no running thread is left behind by the
    // unfinished object.
    explicit RunningServer(fs::path root) : server_(std::move(root)) {
        std::string error;
        if (!server_.Bind(0, error)) throw std::runtime_error(error);
        thread_ = std::thread([this] { server_.Run(); });
        // Requests made before listening starts wait in the backlog, so no wait is needed here.
    }
    // Stop has to come first: Run would otherwise not return and join would wait for it. The join
    // ends before server_ is destroyed, which the thread uses until then.
    ~RunningServer() {
        server_.Stop();
        thread_.join();
    }
    app::ContentServer& operator*() { return server_; }
    app::ContentServer* operator->() { return &server_; }

  private:
    app::ContentServer server_;
    std::thread thread_;
};

fs::path SampleRoot() {
    return onlinetest::ContentDir() / "server";
}

// Sends each target in turn to one server and checks its status. The routes need a gameId made of
// digits: a missing or malformed one gives 400, while a well-formed one without content, such as
// 87, gives 404.
TEST(ContentServerTest, AnswersTheDocumentRoutesByGameIdAndServesFilesUnderItsRoot) {
    RunningServer server(SampleRoot());
    struct Case {
        std::string target;
        int status;
        // Left empty where the type is not checked.
        std::string type;
    };
    // The escaped rows decode to path syntax: %2e is a dot, %2f a slash and %5c a backslash. So
    // "/%2e%2e/settings.json" asks for the same file as "/../settings.json" and must get the same
    // 404. A doubled leading slash is accepted, because an image path starting with a slash yields
    // one when appended to the base, but a "." segment is not.
    const Case cases[] = {
        {"/GetGameData.aspx?gameId=86", 200, "application/xml"},
        {"/GetCrossPromoAdsForGame.aspx?gameId=86", 200, "application/xml"},
        {"/GetVideoRewards.aspx?gameId=86", 200, "application/xml"},
        {"/GetGameData.aspx?gameId=87", 404, ""},
        {"/GetVideoRewards.aspx?gameId=0", 404, ""},
        {"/GetGameData.aspx", 400, ""},
        {"/GetGameData.aspx?gameId=abc", 400, ""},
        {"/GetGameData.aspx?gameId=../86", 400, ""},
        {"/GetGameData.aspx?gameId=-86", 400, ""},
        {"/promo/RooftopRunner_Landscape.png", 200, "image/png"},
        {"//promo/RooftopRunner_Landscape.png", 200, "image/png"},
        {"/games/86/GameData.xml", 200, "application/xml"},
        {"/promo/missing.png", 404, ""},
        {"/", 404, ""},
        {"/promo", 404, ""},
        {"/../settings.json", 404, ""},
        {"/promo/../../settings.json", 404, ""},
        {"/%2e%2e/settings.json", 404, ""},
        {"/promo/..%2f..%2fsettings.json", 404, ""},
        {"/promo/./RooftopRunner_Landscape.png", 404, ""},
        {"/promo%5c..%5c..%5csettings.json", 404, ""},
    };
    for (const Case& c : cases) {
        const RawResponse r = RawGet(server->port(), c.target);
        EXPECT_EQ(r.status, c.status) << c.target;
        if (!c.type.empty()) {
            // Only the start of the type is compared, so a parameter such as a charset may follow
            // it.
            EXPECT_EQ(r.contentType.rfind(c.type, 0), 0u) << c.target << ": " << r.contentType;
        }
        // Checked for the 404 rows too, so an error page that carried the settings text would also
        // fail.
        EXPECT_EQ(r.body.find("CONTENT_SERVER_URL"), std::string::npos)
            << c.target << " leaked settings.json";
    }
}

// Reads the served samples through the same schemas as the game's types, so a sample that no
// longer parses fails here and not first in a scene. The landscape path from the promotion
// document is followed to the image itself, which has to decode as 320 by 180.
TEST(ContentServerTest, SampleDocumentsAreWhatTheManagersRead) {
    RunningServer server(SampleRoot());
    GameData game;
    ASSERT_TRUE(GameData::Schema().Read(RawGet(server->port(), "/GetGameData.aspx?gameId=86").body, game));
    EXPECT_EQ(game.GameID, 86);
    EXPECT_EQ(game.Islive, 1);
    EXPECT_FALSE(game.DesignatesAlternativeAds());

    CrossPromotionInfo promo;
    ASSERT_TRUE(CrossPromotionInfo::Schema().Read(
        RawGet(server->port(), "/GetCrossPromoAdsForGame.aspx?gameId=86").body, promo));
    ASSERT_TRUE(promo.LandscapeImagePath);
    const RawResponse image = RawGet(server->port(), "/" + *promo.LandscapeImagePath);
    std::string error;
    auto decoded = engine::DecodeImage(
        {reinterpret_cast<const std::uint8_t*>(image.body.data()), image.body.size()}, {}, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 320);
    EXPECT_EQ(decoded->height, 180);
    // The portrait and small images are only required to exist; their contents are not decoded.
    for (const auto& path : {promo.ProtraitImagePath, promo.SmallImagePath}) {
        ASSERT_TRUE(path);
        EXPECT_EQ(RawGet(server->port(), "/" + *path).status, 200) << *path;
    }

    VideoRewards rewards;
    ASSERT_TRUE(
        VideoRewards::Schema().Read(RawGet(server->port(), "/GetVideoRewards.aspx?gameId=86").body, rewards));
    ASSERT_TRUE(rewards.VideoRewardList);
    EXPECT_EQ(rewards.VideoRewardList->size(), 3u);
}

// Builds a root holding one ordinary file, a link to a file outside and a link to a folder
// outside. The ordinary file must be served, which shows that the 404 answers come from the links
// and not from a wrong root.
TEST(ContentServerTest, ALinkLeadingOutOfTheRootIsNotFollowed) {
    // The random suffix keeps runs at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("cellblock-server-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "promo");
    std::ofstream(root / "promo/inside.txt") << "inside";
    fs::create_symlink(onlinetest::ContentDir() / "settings.json", root / "promo/leak.json");
    fs::create_directory_symlink(onlinetest::ContentDir(), root / "content");
    {
        // The inner block stops the server before the folder is removed. remove_all deletes the
        // links themselves and does not follow them, so the real content stays.
        RunningServer server(root);
        EXPECT_EQ(RawGet(server->port(), "/promo/inside.txt").body, "inside");
        EXPECT_EQ(RawGet(server->port(), "/promo/leak.json").status, 404);
        EXPECT_EQ(RawGet(server->port(), "/content/settings.json").status, 404);
    }
    fs::remove_all(root);
}

TEST(ContentServerTest, CommandLineChecksItsOptions) {
    struct Case {
        std::vector<const char*> args;
        int code;
    };
    // 70000 lies above 65535, the highest port number, "x" is not a number, and the last row names
    // a folder that does not exist.
    const Case cases[] = {
        {{"content-server", "--port", "70000"}, app::kExitUsage},
        {{"content-server", "--port", "x"}, app::kExitUsage},
        {{"content-server", "--root", "/no/such/folder"}, app::kExitUsage},
    };
    for (const Case& c : cases) {
        // The program name goes first, as in a real argv, so each case passes four arguments.
        std::vector<const char*> argv{"cellblock"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        // A list holding just its null terminator is an empty environment, so variables set on the
        // machine running the test cannot change the outcome.
        const char* const environment[] = {nullptr};
        EXPECT_EQ(app::RunCli(static_cast<int>(argv.size()), argv.data(), out, err,
                              app::ProcessContext{environment, nullptr}),
                  c.code)
            << c.args.back() << err.str();
    }
}

// The game's own content: its boot scene, against the sample server, fetches each document and the
// image once, and loading the boot scene again fetches nothing more.
class GameContentTest : public onlinetest::OnlineFixture {};

TEST_F(GameContentTest, TheBootSceneFetchesTheSampleContentOncePerRun) {
    // Being local, this server is destroyed at the end of the test body, ahead of the fixture's
    // own teardown. That is why the runtime is shut down explicitly on the last line.
    RunningServer server(SampleRoot());
    MakeRuntime(SettingsFor(server->BaseUrl()), true, onlinetest::ContentDir());
    rt().Boot();
    ASSERT_TRUE(RunUntil([] {
        return WebManager::Instance() && WebManager::Instance()->CurrentGameData().Islive == 1 &&
               CrossPromotionManager::Instance() &&
               CrossPromotionManager::Instance()->FullScreenLandscapeTexture->width() == 320 &&
               VideoRewardDataBaseManager::Instance() &&
               VideoRewardDataBaseManager::Instance()->videoRewardsInfo.VideoRewardList.has_value();
    }));
    EXPECT_NE(LoggedLine("debug: Game Data: GameID 86, Name Cellblock, Islive 1, AlternativeAdsID 0, "
                         "AlterAdsName Basic, BannerID No, FullScreenID No"),
              "");

    LoadScene("Boot");
    Frames(120);
    const auto& web = rt().Get<engine::WebClient>();
    const std::string base = server->BaseUrl();
    // The base URL already ends in a slash, so the paths are joined without one.
    for (const std::string& url :
         {base + "GetGameData.aspx?gameId=86", base + "GetCrossPromoAdsForGame.aspx?gameId=86",
          base + "GetVideoRewards.aspx?gameId=86", base + "promo/RooftopRunner_Landscape.png"}) {
        EXPECT_EQ(web.RequestCount(url), 1u) << url;
    }
    // The URLs above account for four requests, so a total of four also rules out requests to any
    // other address.
    EXPECT_EQ(web.RequestCount(), 4u);
    Shutdown();  // before the server: the game's idle connection would hold its stop
}

}  // namespace
