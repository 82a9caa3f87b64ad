/*
 * Runs the online managers in a runtime against a loopback server and checks what they request and
 * keep across scene loads. The fixture registers the documents and one image; a test then builds
 * the runtime on the server's base URL, loads scenes and steps frames until manager state or a log
 * line shows that the requests have settled. After that, the targets the server saw are compared
 * with the state the managers hold. One test reloads the boot scene after everything has been
 * applied, the other runs with the network unreachable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "game/online/CrossPromotionManager.h"
#include "game/online/VideoRewardDataBaseManager.h"
#include "game/online/WebManager.h"
#include "game/online/support/OnlineFixture.h"
#include "game/shell/GameManager.h"
#include "support/LoopbackServer.h"
#include "support/ReadFile.h"

namespace {

using testsupport::ReadFile;

// The fixture's Boot scene holds the three managers, as the game's own boot scene does.
class BootSceneTest : public onlinetest::OnlineFixture {
  protected:
    void SetUp() override {
        const auto sample = onlinetest::ContentDir() / "server";
        server.Serve("/GetGameData.aspx", ReadFile(sample / "games/86/GameData.xml"));
        server.Serve("/GetCrossPromoAdsForGame.aspx", ReadFile(sample / "games/86/CrossPromoAdsForGame.xml"));
        server.Serve("/GetVideoRewards.aspx", ReadFile(sample / "games/86/VideoRewards.xml"));
        server.Serve("/promo/RooftopRunner_Landscape.png",
                     ReadFile(sample / "promo/RooftopRunner_Landscape.png"), 200, "image/png");
        server.Start();
    }

    // Polled while the scene is still coming up, so each Instance() is tested before it is used. A
    // width of 320 also implies that the promotion document was applied, because the image path
    // comes from it; before that the texture is the 10 pixel wide placeholder.
    static bool AllApplied() {
        return WebManager::Instance() && WebManager::Instance()->CurrentGameData().Islive == 1 &&
               CrossPromotionManager::Instance() &&
               CrossPromotionManager::Instance()->FullScreenLandscapeTexture->width() == 320 &&
               VideoRewardDataBaseManager::Instance() &&
               VideoRewardDataBaseManager::Instance()->videoRewardsInfo.VideoRewardList.has_value();
    }

    testsupport::LoopbackServer server;
};

TEST_F(BootSceneTest, LoadingTheBootSceneAgainMakesNoFurtherRequest) {
    MakeRuntime(SettingsFor(server.Base()));
    LoadScene("Boot");
    ASSERT_TRUE(RunUntil(AllApplied));
    // These addresses are compared after the reloads, to show that the same managers live on
    // rather than equal-looking replacements.
    WebManager* web = WebManager::Instance();
    CrossPromotionManager* promo = CrossPromotionManager::Instance();
    VideoRewardDataBaseManager* rewards = VideoRewardDataBaseManager::Instance();

    // The frames after each Boot load give a second set of managers time to start and send
    // requests, which would then show up in the target list.
    for (int i = 0; i < 2; ++i) {
        LoadScene("Menu");
        Frames(3);
        LoadScene("Boot");
        Frames(30);
    }
    // The three documents go out together, so they may arrive in any order.
    std::vector<std::string> targets = server.Targets();
    std::sort(targets.begin(), targets.end());
    // Comparing the whole list catches a missing request and a repeated one alike, since a repeat
    // would add a fifth element.
    EXPECT_EQ(targets, (std::vector<std::string>{
                           "/GetCrossPromoAdsForGame.aspx?gameId=86", "/GetGameData.aspx?gameId=86",
                           "/GetVideoRewards.aspx?gameId=86", "/promo/RooftopRunner_Landscape.png"}));
    EXPECT_EQ(rt().Get<engine::WebClient>().RequestCount(), 4u);
    EXPECT_EQ(WebManager::Instance(), web);
    EXPECT_EQ(CrossPromotionManager::Instance(), promo);
    EXPECT_EQ(VideoRewardDataBaseManager::Instance(), rewards);
    // Instance() yields just one object, so an extra copy left in a scene is visible only by
    // counting.
    EXPECT_EQ(rt().Scenes().FindObjectsOfType<WebManager>().size(), 1u);
    EXPECT_EQ(rt().Scenes().FindObjectsOfType<CrossPromotionManager>().size(), 1u);
    EXPECT_EQ(rt().Scenes().FindObjectsOfType<VideoRewardDataBaseManager>().size(), 1u);
    EXPECT_EQ(web->CurrentGameData().Name, "Cellblock") << "the record stays for the run";
}

TEST_F(BootSceneTest, WithoutNetworkTheLiveSwitchStaysOffAndThePanelUnshown) {
    MakeRuntime(SettingsFor(server.Base()), /*reachable=*/false);
    LoadScene("Boot");
    // One manager's request line ends the wait; the lines of the other two are checked after 60
    // further frames.
    ASSERT_TRUE(RunUntil([&] { return !LoggedLine("VideoRewardDataBaseManager: GET").empty(); }));
    LoadScene("Menu");
    Frames(60);

    EXPECT_TRUE(server.Targets().empty()) << "nothing reaches the network";
    // Default-constructed values are the expected state here, so a partly filled record fails as
    // well.
    EXPECT_EQ(WebManager::Instance()->CurrentGameData(), GameData{});
    EXPECT_EQ(*CrossPromotionManager::Instance()->crossPromotionInfo, CrossPromotionInfo{});
    EXPECT_EQ(CrossPromotionManager::Instance()->FullScreenLandscapeTexture->width(), 10);
    EXPECT_EQ(VideoRewardDataBaseManager::Instance()->videoRewardsInfo, VideoRewards{});
    EXPECT_FALSE(rt().Scenes().GetSceneByName("Menu")->FindPath("UGUI Root/CrossPromo")->activeSelf());
    EXPECT_EQ(GameManager::Instance()->crossPromoTexture, nullptr);
    for (const char* manager : {"WebManager", "CrossPromotionManager", "VideoRewardDataBaseManager"}) {
        EXPECT_NE(LoggedLine(std::string(manager) + ": GET http://127.0.0.1:"), "") << manager;
    }
    EXPECT_NE(LoggedLine("failed with a network error: network unreachable"), "");
}

}  // namespace
