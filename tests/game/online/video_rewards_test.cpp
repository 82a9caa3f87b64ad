/*
 * Checks how the video rewards catalogue is filled, both by handing documents straight to
 * DeserializeXML and by a real HTTP fetch from a loopback server. The server is started before
 * StartManager, which puts its base URL into the settings and runs one frame on a fresh runtime.
 * Results are read from the manager's public catalogue and from the log lines the base fixture
 * collects.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/online/VideoRewardDataBaseManager.h"
#include "game/online/support/OnlineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using List = std::vector<VideoReward>;

class VideoRewardsTest : public onlinetest::OnlineFixture {
  protected:
    VideoRewardDataBaseManager& StartManager(int gameId) {
        MakeRuntime(SettingsFor(server.Base()));
        auto& object = rt().Scenes().CreateScene("Boot").CreateObject("VideoRewardDataBaseManager");
        auto& manager = object.AddComponent<VideoRewardDataBaseManager>();
        manager.GameID = gameId;  // as the scene sets it, before the first frame
        Frames(1);
        return manager;
    }

    testsupport::LoopbackServer server;
};

TEST_F(VideoRewardsTest, DocumentsFillTheCatalogueInOrderOrLeaveItInForce) {
    server.Start();
    VideoRewardDataBaseManager& manager = StartManager(86);
    VideoRewards inForce;
    // ID 9 appears in no document below, so a refused document that still touched the catalogue
    // would show.
    inForce.VideoRewardList = List{{9, "in force"}};

    struct Case {
        const char* name;
        std::string document;
        std::optional<VideoRewards> applied;  // nullopt: the catalogue in force stays
    };
    // In the third case, Spin keeps ID 3, the Unknown element is skipped, the entry with an
    // unknown Colour child gets a null name, and Coins without an ID gets 0. An empty list element
    // gives an engaged but empty list, while a missing one leaves the optional unset.
    const Case cases[] = {
        {"an empty list is an empty array", "<VideoRewards><VideoRewardsList/></VideoRewards>",
         VideoRewards{List{}}},
        {"no list is a null list", "<VideoRewards><Other/></VideoRewards>", VideoRewards{}},
        {"entries in document order, one without a name",
         "<VideoRewards><VideoRewardsList>"
         "<VideoReward><ID>3</ID><Name>Spin</Name></VideoReward>"
         "<Unknown><ID>4</ID></Unknown>"
         "<VideoReward><ID>1</ID><Colour>red</Colour></VideoReward>"
         "<VideoReward><Name>Coins</Name></VideoReward>"
         "</VideoRewardsList></VideoRewards>",
         VideoRewards{List{{3, "Spin"}, {1, std::nullopt}, {0, "Coins"}}}},
        {"a non-integer ID",
         "<VideoRewards><VideoRewardsList><VideoReward><ID>one</ID></VideoReward>"
         "</VideoRewardsList></VideoRewards>",
         std::nullopt},
        {"wrong root", "<VideoRewardList><VideoRewardsList/></VideoRewardList>", std::nullopt},
        {"not well formed", "<VideoRewards><VideoRewardsList></VideoRewards>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting before each case keeps an applied document from leaking into the next
        // comparison.
        manager.videoRewardsInfo = inForce;
        ClearLog();
        EXPECT_EQ(manager.DeserializeXML(c.document), c.applied.has_value());
        EXPECT_EQ(manager.videoRewardsInfo, c.applied.value_or(inForce));
        EXPECT_EQ(LoggedLine("the video rewards document is not applied").empty(), c.applied.has_value());
    }
    // The last case was refused, so the catalogue still equals inForce here; an empty body reports
    // success yet changes nothing.
    EXPECT_TRUE(manager.DeserializeXML("")) << "an empty body is no error";
    EXPECT_EQ(manager.videoRewardsInfo, inForce);
}

TEST_F(VideoRewardsTest, FetchesWithTheSceneGameIdAndLogsTheBody) {
    const std::string document =
        "<VideoRewards><VideoRewardsList><VideoReward><ID>1</ID><Name>Spin</Name></VideoReward>"
        "</VideoRewardsList></VideoRewards>";
    server.server().Get("/GetVideoRewards.aspx",
                        [document](const httplib::Request& req, httplib::Response& res) {
                            // The document is served for id 86 alone, so a filled catalogue proves
                            // that the scene's id reached the query, and any other id ends in a
                            // 404.
                            if (req.get_param_value("gameId") != "86") {
                                res.status = 404;
                                return;
                            }
                            res.set_content(document, "application/xml");
                        });
    server.Start();

    VideoRewardDataBaseManager& manager = StartManager(86);
    EXPECT_EQ(VideoRewardDataBaseManager::Instance(), &manager);
    EXPECT_EQ(manager.videoRewardsInfo, VideoRewards{}) << "an empty catalogue until the document applies";
    ASSERT_TRUE(RunUntil([&] { return manager.videoRewardsInfo.VideoRewardList.has_value(); }));
    EXPECT_EQ(manager.videoRewardsInfo.VideoRewardList, (List{{1, "Spin"}}));
    EXPECT_NE(LoggedLine("debug: " + document), "");

    // Without an id set in the scene the request says 0, and the failure keeps the catalogue empty.
    ClearLog();
    // This replaces the runtime, so `manager` from the first half must not be used from here on.
    // SettingsFor still sets GAME_ID to 86, yet the request carries 0: this manager takes its id
    // from the component field.
    VideoRewardDataBaseManager& unset = StartManager(0);
    ASSERT_TRUE(RunUntil([&] { return !LoggedLine("VideoRewardDataBaseManager: GET").empty(); }));
    EXPECT_NE(LoggedLine("GetVideoRewards.aspx?gameId=0 failed with HTTP error 404"), "");
    EXPECT_EQ(unset.videoRewardsInfo, VideoRewards{});
    EXPECT_EQ(server.Hits("/GetVideoRewards.aspx?gameId=0"), 1);
}

}  // namespace
