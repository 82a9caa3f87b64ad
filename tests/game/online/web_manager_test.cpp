/*
 * Tests the WebManager: where its URL and game id come from, how a downloaded document becomes the
 * current GameData, and what stays in force when a download or a setting is bad. Most tests start
 * a loopback server, create a manager on a fresh runtime pointed at it, run frames until a record
 * or log line appears, then compare the whole record and the log text. Others call DeserializeXML,
 * the URL check or GameData directly, and the last one goes through the command line. A refused
 * document or failed request must leave the previous record as it was.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/Cli.h"
#include "engine/core/Runtime.h"
#include "game/online/ContentServerUrl.h"
#include "game/online/WebManager.h"
#include "game/online/support/OnlineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackServer;

// The five integer fields from Chartboost to AlternativeAdsID hold 1 to 5, so a value stored in
// the wrong one of them shows up. The xsi declaration only binds a prefix, so the elements stay in
// no namespace, which the parser requires.
constexpr const char* kFullDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <GameID>86</GameID><Islive>1</Islive><Name>Cellblock</Name><Chartboost>1</Chartboost>
  <Leadbolt>2</Leadbolt><NetworkBanner>3</NetworkBanner><NetworkFullScreen>4</NetworkFullScreen>
  <AlternativeAdsID>5</AlternativeAdsID><AlterAdsName>Other set</AlterAdsName>
  <BannerID>ban-1</BannerID><FullScreenID>full-1</FullScreenID>
</GameData>)";

class WebManagerTest : public onlinetest::OnlineFixture {
  protected:
    // A runtime whose content server is `base`, and a WebManager created in a scene of its own.
    WebManager& StartManager(const std::string& base) { return StartManagerWith(SettingsFor(base)); }
    // No frame runs here, so callers see the manager as AddComponent leaves it: the id and URL are
    // already set, and setting errors are already logged. The call replaces the previous runtime,
    // so a manager reference from an earlier call must not be used afterwards.
    WebManager& StartManagerWith(engine::Settings settings) {
        MakeRuntime(std::move(settings));
        auto& object = rt().Scenes().CreateScene("Boot").CreateObject("WebManager");
        return object.AddComponent<WebManager>();
    }
    // The log is searched from its start, so call ClearLog first when an earlier run may have
    // logged the same text; otherwise this returns at once without running a frame.
    bool RunUntilLogged(const std::string& part) {
        return RunUntil([&] { return !LoggedLine(part).empty(); });
    }

    LoopbackServer server;
};

TEST_F(WebManagerTest, AppliesTheDownloadedRecordAndLogsItsFields) {
    server.Serve("/GetGameData.aspx", kFullDocument);
    server.Start();
    WebManager& manager = StartManager(server.Base());
    EXPECT_EQ(WebManager::Instance(), &manager);
    EXPECT_EQ(manager.CurrentGameData(), GameData{}) << "the default record is in force until the download";
    // The URL stops after "gameId=" and the id is appended for the request, which gives the target
    // /GetGameData.aspx?gameId=86 checked below.
    EXPECT_EQ(manager.XML_URL, server.Base() + "GetGameData.aspx?gameId=");
    EXPECT_EQ(manager.GameID, 86);

    // The default record was just compared above and differs from the served one, so Islive
    // turning 1 marks the moment the download is applied.
    ASSERT_TRUE(RunUntil([&] { return manager.CurrentGameData().Islive == 1; }));
    GameData expected;
    expected.GameID = 86;
    expected.Islive = 1;
    expected.Name = "Cellblock";
    expected.Chartboost = 1;
    expected.Leadbolt = 2;
    expected.NetworkBanner = 3;
    expected.NetworkFullScreen = 4;
    expected.AlternativeAdsID = 5;
    expected.AlterAdsName = "Other set";
    expected.BannerID = "ban-1";
    expected.FullScreenID = "full-1";
    EXPECT_EQ(manager.CurrentGameData(), expected);
    EXPECT_EQ(
        LoggedLine("Game Data:"),
        "debug: Game Data: GameID 86, Name Cellblock, Islive 1, AlternativeAdsID 5, AlterAdsName Other set, "
        "BannerID ban-1, FullScreenID full-1");
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/GetGameData.aspx?gameId=86"});
    // The object was created in the scene "Boot" but must have moved to the surviving scene, so
    // that a single scene load does not take the manager with it.
    EXPECT_TRUE(manager.gameObject().scene() == &rt().Scenes().SurvivingScene());
}

TEST_F(WebManagerTest, DocumentsFillTheRecordByElementNameOrLeaveTheRecordInForce) {
    server.Start();
    WebManager& manager = StartManager(server.Base());
    GameData inForce;
    inForce.Islive = 1;
    inForce.Name = "in force";

    // The expected records start from a default GameData, not from inForce: an applied document
    // replaces the whole record. With Islive alone, for example, the name "in force" must be gone.
    GameData isliveOnly;
    isliveOnly.Islive = 1;
    GameData unknownAndMiscased;
    unknownAndMiscased.Name = "N";
    GameData emptyName;
    emptyName.Name = "";
    GameData schemaInteger;
    schemaInteger.GameID = 86;
    schemaInteger.Islive = -1;

    struct Case {
        const char* name;
        std::string document;
        std::optional<GameData> applied;  // nullopt: refused, the record in force stays
    };
    // Element names match exactly and by case, so `islive` and `Name2` set nothing. Integers may
    // have surrounding spaces and a sign, so " +86 " reads as 86, but 99999999999 does not fit a
    // 32-bit integer and refuses the document. A default namespace also refuses it, because the
    // root is then a different GameData.
    const Case cases[] = {
        {"Islive alone", "<GameData><Islive>1</Islive></GameData>", isliveOnly},
        {"unknown and miscased elements are ignored",
         "<GameData><Extra>5</Extra><islive>1</islive><Name>N</Name><Name2>x</Name2></GameData>",
         unknownAndMiscased},
        {"an empty string element is an empty string", "<GameData><Name/></GameData>", emptyName},
        {"XML Schema integers", "<GameData><GameID> +86 </GameID><Islive>-1</Islive></GameData>",
         schemaInteger},
        {"wrong root", "<GameInfo><Islive>1</Islive></GameInfo>", std::nullopt},
        {"yes in Islive", "<GameData><Islive>yes</Islive></GameData>", std::nullopt},
        {"integer out of range", "<GameData><GameID>99999999999</GameID></GameData>", std::nullopt},
        {"not well formed", "<GameData><Islive>1</GameData>", std::nullopt},
        {"empty body", "", std::nullopt},
        {"default namespace", "<GameData xmlns=\"urn:other\"><Islive>1</Islive></GameData>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.SetCurrentGameData(inForce);
        ClearLog();
        const bool ok = manager.DeserializeXML(c.document);
        EXPECT_EQ(ok, c.applied.has_value());
        EXPECT_EQ(manager.CurrentGameData(), c.applied.value_or(inForce));
        // Exactly one of the two lines is expected per document: the field summary when it is
        // applied, the refusal when it is not.
        EXPECT_EQ(LoggedLine("Game Data:").empty(), !ok);
        EXPECT_EQ(LoggedLine("the game data document is not applied").empty(), ok);
    }
}

TEST_F(WebManagerTest, AlternativeAdSetNeedsAnIdAndNoNoUnit) {
    struct Case {
        int id;
        std::optional<std::string> banner, fullScreen;
        bool alternative;
    };
    // The id must be non-zero and neither unit may be exactly "No". The comparison is
    // case-sensitive, so "no" and "NO" count as ordinary ids, and a missing unit does not rule the
    // set out.
    const Case cases[] = {
        {5, "ban", "full", true}, {0, "ban", "full", false}, {5, "No", "full", false},
        {5, "ban", "No", false},  {5, "no", "NO", true},     {5, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        GameData d;
        d.AlternativeAdsID = c.id;
        d.BannerID = c.banner;
        d.FullScreenID = c.fullScreen;
        EXPECT_EQ(d.DesignatesAlternativeAds(), c.alternative)
            << c.id << " " << c.banner.value_or("null") << " " << c.fullScreen.value_or("null");
    }
}

TEST_F(WebManagerTest, FailedDownloadsAreLoggedAndKeepTheDefaultRecord) {
    // The error responses carry a perfectly valid document, so a manager that ignored the status
    // would apply it and fail the check for the default record.
    server.Serve("/status/404/GetGameData.aspx", kFullDocument, 404);
    server.Serve("/status/500/GetGameData.aspx", kFullDocument, 500);
    // The name alone is 300 * 1024 = 307200 bytes, above the limit of 262144, while the document
    // is otherwise well formed; only its size can make it fail.
    server.Serve("/big/GetGameData.aspx",
                 "<GameData><Islive>1</Islive><Name>" + std::string(300 * 1024, 'x') + "</Name></GameData>");
    // Headers at once, then a byte now and then: only the total time-out ends it.
    server.server().Get("/slow/GetGameData.aspx", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/xml",
                                         [this](std::size_t offset, httplib::DataSink& sink) {
                                             // One byte every 50 ms until the offset passes 200
                                             // would take about 10 s, far beyond the 1 s total
                                             // time-out set below. Polling Stopping lets the
                                             // handler end early instead of holding up the
                                             // server's shutdown.
                                             if (server.Stopping() || offset > 200) {
                                                 sink.done();
                                                 return true;
                                             }
                                             std::this_thread::sleep_for(50ms);
                                             return sink.write("<", 1);
                                         });
    });
    server.Start();
    const std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/";

    struct Case {
        std::string base;
        std::string failure;  // how the warning line goes on after the URL
        std::string detail;   // for a network error, a part of curl's text that follows
    };
    // "onnect" leaves out the first letter so that curl's text matches whether it writes Connect
    // or connect.
    const Case cases[] = {
        {refused, "failed with a network error: ", "onnect"},
        {server.Base() + "status/404/", "failed with HTTP error 404: HTTP/1.1 404 Not Found", ""},
        {server.Base() + "status/500/", "failed with HTTP error 500: HTTP/1.1 500 Internal Server Error", ""},
        {server.Base() + "slow/", "failed with a network error: ", "timed out"},
        {server.Base() + "big/", "failed with a network error: ", "exceeds the limit of 262144 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        ClearLog();
        engine::Settings settings = SettingsFor(c.base);
        // Overrides the 3 s from SettingsFor so that the slow case ends sooner.
        settings.Set("WEB_TIMEOUT_S", "1");
        WebManager& manager = StartManagerWith(std::move(settings));
        ASSERT_TRUE(RunUntilLogged("WebManager: GET "));
        const std::string line = LoggedLine("WebManager: GET ");
        const std::string expected =
            "warning: WebManager: GET " + c.base + "GetGameData.aspx?gameId=86 " + c.failure;
        // Network errors end in curl's own wording, so only the start is compared exactly. The
        // detail is searched for after that prefix, so text in the URL cannot satisfy it. HTTP
        // errors have a fixed text and are compared whole.
        if (!c.detail.empty()) {
            EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
            EXPECT_NE(line.find(c.detail, expected.size()), std::string::npos) << line;
        } else {
            EXPECT_EQ(line, expected);
        }
        // A few more frames give a wrongly accepted body the chance to be applied before the
        // record is checked.
        Frames(3);
        EXPECT_EQ(manager.CurrentGameData(), GameData{});
        EXPECT_EQ(LoggedLine("Game Data:"), "");
    }
}

TEST_F(WebManagerTest, ContentServerUrlMustBeAnHttpUrlEndingWithASlash) {
    struct Case {
        std::string url;
        std::string error;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8086/", ""},
        {"https://content.example.com/games/", ""},
        {"http://127.0.0.1:8086", "'http://127.0.0.1:8086' must end with '/'"},
        {"", "'' must end with '/'"},
        {"ftp://127.0.0.1/", "'ftp://127.0.0.1/' must be an http or https URL"},
        {"http://a b/", "'http://a b/' is not a URL: it contains a space or a control character"},
        {"content/", "'content/' is not a URL: it does not parse: "},
    };
    for (const Case& c : cases) {
        const std::string error = ContentServerUrl::Check(c.url);
        // Accepted URLs need their own branch: an empty expected text is a prefix of every string,
        // so the prefix check below would pass for any error.
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.url;
        } else {
            // A prefix is enough here because the message for "content/" continues with the
            // parser's own text.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.url << ": " << error;
        }
    }
}

TEST_F(WebManagerTest, ABadContentServerSettingIsAnErrorAndNothingIsRequested) {
    server.Start();
    engine::Settings noSlash = SettingsFor(server.Base());
    // Cuts off the final slash and leaves a URL that would otherwise reach the running server, so
    // a request sent despite the error would show up in Targets.
    noSlash.Set("CONTENT_SERVER_URL", server.Base().substr(0, server.Base().size() - 1));
    WebManager& manager = StartManagerWith(noSlash);
    EXPECT_EQ(LoggedLine("WebManager: CONTENT_SERVER_URL"),
              "error: WebManager: CONTENT_SERVER_URL '" + *noSlash.Find("CONTENT_SERVER_URL") +
                  "' must end with '/'; the game data is not requested this run");
    // The error is logged as soon as the component is added; these frames are there to show that
    // no request follows later.
    Frames(10);
    EXPECT_EQ(manager.CurrentGameData(), GameData{});

    ClearLog();
    StartManagerWith(engine::Settings{});
    EXPECT_NE(LoggedLine("WebManager: CONTENT_SERVER_URL is not set"), "");
    Frames(10);
    // The server has run since the start of the test, so this covers both managers, the one with
    // the bad URL and the one with none.
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(WebManagerTest, GameIdComesFromTheSettingAndABadOneFallsBackTo86) {
    server.Start();
    struct Case {
        const char* value;
        int id;
        bool error;
    };
    // "8x6" shows that the whole text has to be a number: its leading 8 is not taken, and the id
    // falls back to 86 with an error. The id is read without running a frame, so the server's
    // answer plays no part.
    for (const Case& c :
         {Case{"86", 86, false}, Case{"12", 12, false}, Case{"8x6", 86, true}, Case{"", 86, true}}) {
        ClearLog();
        engine::Settings settings = SettingsFor(server.Base());
        settings.Set("GAME_ID", c.value);
        EXPECT_EQ(StartManagerWith(settings).GameID, c.id) << c.value;
        EXPECT_EQ(LoggedLine("is not a whole number; the game id 86 is used").empty(), !c.error) << c.value;
    }
}

TEST_F(WebManagerTest, HeadlessRefusesAContentServerUrlWithoutTheSlash) {
    std::vector<const char*> argv{"cellblock",    "headless", "--content-server", "http://127.0.0.1:8086",
                                  "--max-frames", "1"};
    std::ostringstream out, err;
    // The list holds nothing but its terminating null, so variables set on the machine running the
    // test cannot supply settings.
    const char* const environment[] = {nullptr};
    const int code = app::RunCli(static_cast<int>(argv.size()), argv.data(), out, err,
                                 app::ProcessContext{environment, nullptr});
    EXPECT_EQ(code, app::kExitFailure);
    // The whole error stream is compared, so the refusal has to be the single line written there.
    // The --max-frames argument keeps the run short should the URL ever be accepted.
    EXPECT_EQ(err.str(),
              "cellblock: settings: CONTENT_SERVER_URL 'http://127.0.0.1:8086' must end with '/'\n");
}

}  // namespace
