/*
 * Tests the cross promotion from its document through its image and store link to the panel in the
 * menu. The first fixture starts a manager alone in a bare scene against a loopback server and
 * observes it through its texture, its entry, the log and the targets the server received. The
 * second builds on it and loads the Boot and Menu scenes, where the game manager turns the arrived
 * texture into a sprite. Downloads finish some frames after they start, so tests wait on a
 * condition first and then step a few more frames before claiming that nothing else happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/media/ImageDecoder.h"
#include "engine/media/Sprite.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlOpener.h"
#include "engine/ui/Image.h"
#include "game/ads/VedioRewardManager.h"
#include "game/online/CrossPromotionManager.h"
#include "game/online/support/OnlineFixture.h"
#include "game/shell/GameManager.h"
#include "support/LoopbackServer.h"
#include "support/ReadFile.h"

namespace {

using testsupport::LoopbackServer;

using testsupport::ReadFile;

std::string SamplePng() {
    return ReadFile(onlinetest::ContentDir() / "server/promo/RooftopRunner_Landscape.png");
}

// Builds a complete entry in which only the landscape path varies. The path is inserted without
// XML escaping, so it must not contain markup characters. The spaces around the URL are
// deliberate: the entry must keep them, and they are trimmed only when the page is opened.
std::string Document(const std::string& landscapePath) {
    return "<CrossPromotionInfo><ID>12</ID><AdName>Rooftop Runner</AdName>"
           "<ProtraitImagePath>promo/portrait.png</ProtraitImagePath>"
           "<LandscapeImagePath>" +
           landscapePath +
           "</LandscapeImagePath><SmallImagePath>promo/small.png</SmallImagePath>"
           "<URL> https://store.example.com/apps/rooftop-runner </URL></CrossPromotionInfo>";
}

// The placeholder is 10 by 10 with every byte zero, so a failed download that touched either the
// size or the pixels is noticed.
bool IsPlaceholder(const engine::Texture& t) {
    return t.width() == 10 && t.height() == 10 &&
           std::all_of(t.pixels().begin(), t.pixels().end(), [](std::uint8_t b) { return b == 0; });
}

class CrossPromotionTest : public onlinetest::OnlineFixture {
  protected:
    // The pattern goes to httplib, which can match it as a regular expression. The PNG is read
    // once and held by the handler, so requests do not read the file again.
    void ServePng(const std::string& pathPattern) {
        server.server().Get(pathPattern,
                            [png = SamplePng()](const httplib::Request&, httplib::Response& res) {
                                res.set_content(png, "image/png");
                            });
    }
    // A runtime whose content server is `base`, and a started CrossPromotionManager.
    CrossPromotionManager& StartManager(const std::string& base, bool reachable = true) {
        // Every call builds a new runtime, which is why the tests that loop over cases take a
        // fresh manager reference each time round.
        MakeRuntime(SettingsFor(base), reachable);
        auto& object = rt().Scenes().CreateScene("Boot").CreateObject("CrossPromotionManager");
        auto& manager = object.AddComponent<CrossPromotionManager>();
        Frames(1);  // Start
        return manager;
    }
    // Leaves out the document requests, so what remains are the image requests, in the order the
    // server recorded them.
    std::vector<std::string> ImageTargets() const {
        std::vector<std::string> out;
        for (const auto& t : server.Targets()) {
            if (t.find("GetCrossPromoAdsForGame") == std::string::npos) out.push_back(t);
        }
        return out;
    }
    // Runs until the image request (or its refusal) is over.
    bool RunUntilImageSettled(const CrossPromotionManager& manager) {
        // A changed width ends the wait too, so an image accepted by mistake fails the placeholder
        // check instead of running into the wait's limit. The log has to be cleared before each
        // case, since an old line would end the wait at once.
        return RunUntil([&] {
            return manager.FullScreenLandscapeTexture->width() != 10 ||
                   !LoggedLine("keeps its old image").empty() ||
                   !LoggedLine("keeps its placeholder").empty() || !LoggedLine("is refused").empty();
        });
    }

    LoopbackServer server;
};

TEST_F(CrossPromotionTest, AppliesTheEntryAndDecodesTheImageIntoTheSameTexture) {
    server.Serve("/GetCrossPromoAdsForGame.aspx", Document("promo/landscape.png"));
    ServePng("/promo/landscape.png");
    server.Start();
    CrossPromotionManager& manager = StartManager(server.Base());

    EXPECT_EQ(CrossPromotionManager::Instance(), &manager);
    ASSERT_TRUE(manager.crossPromotionInfo.has_value());
    EXPECT_EQ(*manager.crossPromotionInfo, CrossPromotionInfo{})
        << "an empty entry until the document applies";
    // Holding the shared pointer from before the download lets the test prove later that the
    // manager still uses this very texture object.
    const std::shared_ptr<engine::Texture> texture = manager.FullScreenLandscapeTexture;
    ASSERT_TRUE(texture);
    EXPECT_TRUE(IsPlaceholder(*texture));
    EXPECT_EQ(texture->format(), engine::TextureFormat::ARGB32);
    EXPECT_FALSE(texture->mipChain());
    EXPECT_EQ(manager.FullScreenProtraitTexture, nullptr);
    EXPECT_EQ(manager.SmallPromoTexture, nullptr);

    ASSERT_TRUE(RunUntil([&] { return texture->width() == 320; }));
    EXPECT_EQ(manager.FullScreenLandscapeTexture, texture) << "the image replaces the pixels in place";
    EXPECT_EQ(texture->height(), 180);
    std::string error;
    // The expected pixels come from decoding the same file here, so the comparison covers the
    // transfer and the copy into the texture, not the decoder itself.
    const std::string png = SamplePng();
    auto decoded =
        engine::DecodeImage({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()}, {}, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(texture->pixels(), decoded->pixels);

    const CrossPromotionInfo& entry = *manager.crossPromotionInfo;
    EXPECT_EQ(entry.ID, 12);
    EXPECT_EQ(entry.AdName, "Rooftop Runner");
    EXPECT_EQ(entry.LandscapeImagePath, "promo/landscape.png");
    EXPECT_EQ(entry.URL, " https://store.example.com/apps/rooftop-runner ");
    // The logged fields are joined by four spaces. The landscape path is not among them, and the
    // URL keeps its leading space, so five spaces stand before it.
    EXPECT_EQ(LoggedLine("Rooftop Runner    "),
              "debug: 12    Rooftop Runner    promo/portrait.png    promo/small.png    "
              " https://store.example.com/apps/rooftop-runner ");
    EXPECT_NE(LoggedLine("debug: <CrossPromotionInfo><ID>12</ID>"), "") << "the body is logged";
    EXPECT_EQ(ImageTargets(), std::vector<std::string>{"/promo/landscape.png"})
        << "only the landscape image is fetched";
}

// The server has no document route here, so the entry is set by hand and just the building of the
// paths is tested. Neither a leading slash nor a space in the path is altered.
TEST_F(CrossPromotionTest, ImagePathsAreAppendedToTheBaseUnchanged) {
    server.Start();
    CrossPromotionManager& manager = StartManager(server.Base());
    const std::string base = server.Base();
    CrossPromotionInfo entry;
    entry.LandscapeImagePath = "/promo/land.png";
    entry.ProtraitImagePath = "promo/port rait.png";
    manager.crossPromotionInfo = entry;
    EXPECT_EQ(manager.GetLandScapeImagePath(), base + "/promo/land.png");
    EXPECT_EQ(manager.GetProtriatImagePath(), base + "promo/port rait.png");
    EXPECT_EQ(manager.GetSmallPromoImagePath(), base) << "a null path adds nothing";
    // Without any entry the result is an empty string, unlike an entry with a null path, which
    // gives the bare base.
    manager.crossPromotionInfo.reset();
    EXPECT_EQ(manager.GetLandScapeImagePath(), "");
}

TEST_F(CrossPromotionTest, ALeadingSlashRequestsTwoSlashesAfterTheBase) {
    server.Serve("/GetCrossPromoAdsForGame.aspx", Document("/promo/landscape.png"));
    // "/+" matches one or more slashes, so the image would be served for either form. It is the
    // recorded target that tells which one was sent.
    ServePng(R"(/+promo/landscape\.png)");
    server.Start();
    CrossPromotionManager& manager = StartManager(server.Base());
    ASSERT_TRUE(RunUntil([&] { return manager.FullScreenLandscapeTexture->width() == 320; }));
    EXPECT_EQ(ImageTargets(), std::vector<std::string>{"//promo/landscape.png"});
}

// Runs each way an image can fail and expects the placeholder to survive untouched. Bad statuses,
// undecodable bytes and a redirect are found after the request; a path with a space or control
// character is refused before one is made.
TEST_F(CrossPromotionTest, AFailedOrNonImageDownloadLeavesThePlaceholder) {
    const std::string png = SamplePng();
    server.Serve("/promo/missing.png", "no such image", 404, "text/plain");
    server.Serve("/promo/text.png", "this is not a png", 200, "image/png");
    // Half of the file still begins like a real PNG, so this case reaches the decoder and fails
    // there for want of data.
    server.Serve("/promo/truncated.png", png.substr(0, png.size() / 2), 200, "image/png");
    // The bytes are a valid image, which shows that the error status alone is enough to reject it.
    server.Serve("/promo/error.png", png, 500, "image/png");
    // A second server plays another host the content server's image path redirects to.
    LoopbackServer elsewhere;
    elsewhere.server().Get("/x.png", [png](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    elsewhere.Start();
    server.server().Get("/promo/moved.png", [&elsewhere](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(elsewhere.Base() + "x.png");
    });
    server.Start();

    struct Case {
        std::string path;
        std::string logged;
        // Whether the server should see an image request for this path.
        bool requested;
    };
    const Case cases[] = {
        {"promo/missing.png", "the promotion image keeps its placeholder: GET", true},
        {"promo/error.png", "the promotion image keeps its placeholder: GET", true},
        {"promo/text.png", "keeps its old image", true},
        {"promo/truncated.png", "keeps its old image", true},
        {"promo/moved.png",
         "the promotion image was redirected to " + elsewhere.Base() + "x.png, which is refused", true},
        {"promo/a b.png", "is refused: it contains a space or a control character", false},
        {"promo/x.png\r\nHost: elsewhere", "is refused: it contains a space or a control character", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ClearLog();
        // The server lives through all cases and its list keeps growing, so each case compares
        // against the count from before it started.
        const std::size_t before = ImageTargets().size();
        // No document route: LoadXML fails and starts no image download of its own.
        CrossPromotionManager& manager = StartManager(server.Base());
        ASSERT_TRUE(manager.DeserializeXML(Document(c.path)));
        // Started by hand because the failed document load does not do it. The entry has to be in
        // place first, as the image path is read from it.
        manager.StartCoroutine("ShowLandscapeCrossPromo", manager.ShowLandscapeCrossPromo());
        ASSERT_TRUE(RunUntilImageSettled(manager));
        // Two more frames give a late write to the texture the chance to show.
        Frames(2);
        EXPECT_TRUE(IsPlaceholder(*manager.FullScreenLandscapeTexture));
        EXPECT_NE(LoggedLine(c.logged), "");
        EXPECT_EQ(ImageTargets().size() > before, c.requested);
    }
}

// Shows which document results lead on to the image request. A readable document does, even when
// it is empty or names no image, and the request then goes to the bare base. A wrong root element,
// an unreadable number or an HTTP error stops before it and leaves the entry empty.
TEST_F(CrossPromotionTest, DocumentOutcomesDecideWhetherTheImageIsFetched) {
    server.Serve("/ok/GetCrossPromoAdsForGame.aspx",
                 "<CrossPromotionInfo><ID>7</ID><AdName>Other</AdName><URL>https://x.example/</URL>"
                 "<Unknown>1</Unknown></CrossPromotionInfo>");
    server.Serve("/empty/GetCrossPromoAdsForGame.aspx", "");
    server.Serve("/wrongroot/GetCrossPromoAdsForGame.aspx", "<CrossPromotion><ID>7</ID></CrossPromotion>");
    server.Serve("/badid/GetCrossPromoAdsForGame.aspx",
                 "<CrossPromotionInfo><ID>seven</ID></CrossPromotionInfo>");
    server.Serve("/missing/GetCrossPromoAdsForGame.aspx", "error page", 404, "text/plain");
    server.Start();

    CrossPromotionInfo withoutImage;
    withoutImage.ID = 7;
    withoutImage.AdName = "Other";
    withoutImage.URL = "https://x.example/";
    struct Case {
        std::string folder;
        CrossPromotionInfo entry;
        bool imageRequested;  // of the base alone, "/<folder>/", which the server does not have
        std::string logged;
    };
    // In the first row the null portrait and small paths print as nothing, so three separators of
    // four spaces meet: four after "Other" and the eight added here. The same document holds an
    // unknown element, which must not prevent it from being applied.
    const Case cases[] = {
        {"ok", withoutImage, true, "debug: 7    Other    " + std::string(8, ' ') + "https://x.example/"},
        {"empty", {}, true, ""},
        {"wrongroot", {}, false, "the root element is <CrossPromotion>, expected <CrossPromotionInfo>"},
        {"badid", {}, false, "the cross promotion document is not applied"},
        {"missing", {}, false, "failed with HTTP error 404: HTTP/1.1 404 Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ClearLog();
        const std::size_t before = server.Targets().size();
        CrossPromotionManager& manager = StartManager(server.Base() + c.folder + "/");
        // Each case waits for whatever it can observe: its log line if it has one, and the end of
        // the image request if one is due. For "empty" that leaves only the image request.
        ASSERT_TRUE(RunUntil([&] {
            return (c.logged.empty() || !LoggedLine(c.logged).empty()) &&
                   (!c.imageRequested || !LoggedLine("keeps its placeholder").empty());
        }));
        // Extra frames let an image request that should not happen reach the server before the
        // targets are compared.
        Frames(5);
        EXPECT_EQ(*manager.crossPromotionInfo, c.entry);
        std::vector<std::string> expected{"/" + c.folder + "/GetCrossPromoAdsForGame.aspx?gameId=86"};
        if (c.imageRequested) expected.push_back("/" + c.folder + "/");
        const auto targets = server.Targets();
        // Only the targets added since this case began are compared, and their order counts: the
        // document first, then the image.
        EXPECT_EQ(std::vector<std::string>(targets.begin() + static_cast<long>(before), targets.end()),
                  expected);
        EXPECT_TRUE(IsPlaceholder(*manager.FullScreenLandscapeTexture));
    }
}

// Sets entries by hand and tries to open each URL. The return value must agree with what the
// opener recorded, so a refusal has to return false and also leave the opener's list as it was.
TEST_F(CrossPromotionTest, TakeUpOpensOnlyWebAndListedStorePagesTrimmed) {
    server.Start();
    engine::Settings settings = SettingsFor(server.Base());
    // The market scheme is accepted because of this setting; the javascript and file rows use
    // schemes that are not listed and are refused.
    settings.Set("URL_OPENER_EXTRA_SCHEMES", "market");
    MakeRuntime(settings);
    auto& manager =
        rt().Scenes().CreateScene("Boot").CreateObject("Promo").AddComponent<CrossPromotionManager>();
    Frames(1);

    struct Case {
        std::optional<std::string> url;
        std::string opened;  // empty: refused
    };
    // The first row has a space before and a space and newline after the address, which are
    // removed before opening. Whitespace or a semicolon inside it, or a leading dash, causes a
    // refusal, as does a null URL.
    const Case cases[] = {
        {" https://store.example.com/apps/rooftop-runner \n",
         "https://store.example.com/apps/rooftop-runner"},
        {"market://details?id=com.example.rooftop", "market://details?id=com.example.rooftop"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"https://store.example.com/a;rm -rf ~", ""},
        {"-https://store.example.com/", ""},
        {std::nullopt, ""},
    };
    auto& opener = rt().Get<engine::UrlOpener>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.value_or("null"));
        const std::size_t before = opener.Opened().size();
        CrossPromotionInfo entry;
        entry.URL = c.url;
        manager.crossPromotionInfo = entry;
        EXPECT_EQ(manager.OpenPromotedGamePage(), !c.opened.empty());
        if (c.opened.empty()) {
            EXPECT_EQ(opener.Opened().size(), before);
        } else {
            ASSERT_EQ(opener.Opened().size(), before + 1);
            EXPECT_EQ(opener.Opened().back(), c.opened);
        }
    }
}

// The menu's promotion panel, driven through the fixture scenes: Boot holds the managers, Menu the
// GameManager with the panel.
class PromotionPanelTest : public CrossPromotionTest {
  protected:
    // Looks the panel up anew on each call, because loading the menu again can replace the object
    // and a kept pointer would go stale. The menu scene has to be loaded, since the result of the
    // scene lookup is used unchecked.
    engine::GameObject* Panel() {
        return rt().Scenes().GetSceneByName("Menu")->FindPath("UGUI Root/CrossPromo");
    }
    // The fixture menu has no screens: the state alone says which one is up.
    void Screen(GameManager::State state) { GameManager::Instance()->activeState = state; }
    // Usable as a wait condition before the manager exists, in which case it is simply false.
    static bool ImageArrived() {
        auto* m = CrossPromotionManager::Instance();
        return m && m->LandscapeImageArrived();
    }
};

TEST_F(PromotionPanelTest, InternetStatusIsTrueOnAnyReachableNetwork) {
    // No scene is loaded in this test, so no manager starts and this address is never requested.
    MakeRuntime(SettingsFor("http://127.0.0.1:1/"));
    using engine::NetworkReachability;
    struct Case {
        NetworkReachability status;
        bool available;
    };
    for (const Case& c : {Case{NetworkReachability::NotReachable, false},
                          Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                          Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        // Two of the cases expect the same line, so without clearing the log the third could pass
        // on the line of the second.
        ClearLog();
        rt().Get<engine::Reachability>().SetStatus(c.status);
        EXPECT_EQ(VedioRewardManager::InternetStatus(), c.available) << engine::ReachabilityName(c.status);
        EXPECT_NE(LoggedLine(c.available ? "debug: Internet is Available" : "debug: Internet not Available"),
                  "");
    }
}

// Follows the panel from arrived image to closed offer. It stays hidden until the main menu state
// is set, then appears with a sprite over the downloaded texture, and does not return once it has
// been offered.
TEST_F(PromotionPanelTest, ShownOnceWhenTheEntryAndItsImageAreThere) {
    server.Serve("/GetCrossPromoAdsForGame.aspx", Document("promo/landscape.png"));
    ServePng("/promo/landscape.png");
    server.Start();
    MakeRuntime(SettingsFor(server.Base()));
    LoadScene("Boot");
    ASSERT_TRUE(RunUntil(ImageArrived));
    EXPECT_EQ(CrossPromotionManager::Instance()->FullScreenLandscapeTexture->width(), 320);

    LoadScene("Menu");
    Frames(1);
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(Panel());
    EXPECT_FALSE(Panel()->activeSelf()) << "no screen is up yet";
    Screen(GameManager::State::MAIN_MENU);
    Frames(1);
    EXPECT_TRUE(Panel()->activeSelf());
    ASSERT_TRUE(gm->crossPromoTexture);
    // Compares pointers: the sprite has to use the manager's own texture and not a copy of it.
    EXPECT_EQ(gm->crossPromoTexture->texture(),
              CrossPromotionManager::Instance()->FullScreenLandscapeTexture);
    // The sprite covers the full 320 by 180 image, with its pivot at the origin.
    EXPECT_EQ(gm->crossPromoTexture->rect(), engine::Rect(0, 0, 320, 180));
    EXPECT_EQ(gm->crossPromoTexture->pivot().x, 0);
    EXPECT_EQ(gm->crossPromoTexture->pivot().y, 0);
    ASSERT_TRUE(gm->crossPromoImage);
    EXPECT_EQ(gm->crossPromoImage->sprite, gm->crossPromoTexture);
    EXPECT_NE(LoggedLine("debug: Internet is Available"), "");

    // The player closes it; the menu scene loaded again does not offer it a second time.
    Panel()->SetActive(false);
    // Panel() now searches the newly loaded scene, so the check below does not merely see the
    // panel that was switched off by hand.
    LoadScene("Menu");
    Screen(GameManager::State::MAIN_MENU);
    Frames(2);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(rt().Scenes().FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(PromotionPanelTest, OfferedWhenTheImageArrivesLateButOnlyOnTheMainMenu) {
    // Answered late enough that the menu is up before the entry arrives.
    server.server().Get("/GetCrossPromoAdsForGame.aspx", [](const httplib::Request&, httplib::Response& res) {
        // The delay blocks the server's handler and not the test, so frames go on running while
        // the answer is pending.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content(Document("promo/landscape.png"), "application/xml");
    });
    ServePng("/promo/landscape.png");
    server.Start();
    MakeRuntime(SettingsFor(server.Base()));
    LoadScene("Boot");
    Frames(1);  // the managers start and ask
    LoadScene("Menu");
    // With another screen up, the image can arrive without the panel opening. The offer must be
    // held back rather than lost, because the main menu shows it later.
    Screen(GameManager::State::SETTING);
    ASSERT_TRUE(RunUntil(ImageArrived));
    Frames(5);
    EXPECT_FALSE(Panel()->activeSelf()) << "never over another screen";
    Screen(GameManager::State::MAIN_MENU);
    Frames(1);
    EXPECT_TRUE(Panel()->activeSelf()) << "offered once the main menu is back";
}

// Two separate runtimes each lack one condition for the offer: first the image path, then the
// network. Everything else is in place both times, so the missing condition alone keeps the panel
// hidden.
TEST_F(PromotionPanelTest, NotShownWithoutAnImagePathOrWithoutNetwork) {
    server.Serve(
        "/noimage/GetCrossPromoAdsForGame.aspx",
        "<CrossPromotionInfo><ID>1</ID><AdName>A</AdName><URL>https://x.example/</URL></CrossPromotionInfo>");
    server.Serve("/GetCrossPromoAdsForGame.aspx", Document("promo/landscape.png"));
    ServePng("/promo/landscape.png");
    server.Start();

    // An applied entry without a landscape path.
    MakeRuntime(SettingsFor(server.Base() + "noimage/"));
    LoadScene("Boot");
    // Waits for the entry's ID, because with no landscape path there is no image arrival to wait
    // for.
    ASSERT_TRUE(RunUntil([] {
        auto* m = CrossPromotionManager::Instance();
        return m && m->crossPromotionInfo->ID == 1;
    }));
    LoadScene("Menu");
    Screen(GameManager::State::MAIN_MENU);
    Frames(2);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(GameManager::Instance()->crossPromoTexture, nullptr);

    // Entry and image are there, but the platform reports no network when the menu would offer it.
    MakeRuntime(SettingsFor(server.Base()));
    LoadScene("Boot");
    ASSERT_TRUE(RunUntil(ImageArrived));
    // Switched off only after the image has arrived. Doing it earlier would stop the download, and
    // the panel would stay hidden for the wrong reason.
    rt().Get<engine::Reachability>().SetReachable(false);
    LoadScene("Menu");
    Screen(GameManager::State::MAIN_MENU);
    Frames(2);
    EXPECT_FALSE(Panel()->activeSelf());
    // This line shows that the network was really queried, so the panel is not hidden merely
    // because the menu never got that far.
    EXPECT_NE(LoggedLine("debug: Internet not Available"), "");
}

}  // namespace
