// wait-online against a loopback content server: frames outrun the network, so the command must pace
// them until the game's downloads are done, and give up at its wall-clock time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/support/AppTestSupport.h"
#include "app/support/ScriptHost.h"
#include "engine/core/Scene.h"
#include "game/online/WebManager.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

class WaitOnlineTest : public ::testing::Test, protected app::test::ScriptHost {
  protected:
    using ScriptHost::Run;  // not testing::Test::Run

    // Serves the game data after `delay`, or never (until the test ends) when `delay` is unset.
    void ServeGameDataAfter(std::optional<std::chrono::milliseconds> delay) {
        server.server().Get("/GetGameData.aspx",
                            [this, delay](const httplib::Request&, httplib::Response& res) {
                                const auto until = std::chrono::steady_clock::now() + delay.value_or(1h);
                                while (std::chrono::steady_clock::now() < until && !server.Stopping())
                                    std::this_thread::sleep_for(5ms);
                                res.set_content("<GameData><Islive>1</Islive></GameData>", "application/xml");
                            });
        server.Start();
        app::test::WriteContent(dir.path(), {"Boot"});
        app::HostOptions options;
        options.contentDir = dir.path();
        options.seed = 1;
        options.settings.Set("CONTENT_SERVER_URL", server.Base());
        ASSERT_TRUE(host.Boot(std::move(options)));
        manager =
            &host.runtime().Scenes().GetActiveScene()->CreateObject("WebManager").AddComponent<WebManager>();
    }

    testsupport::LoopbackServer server;  // outlives the host, whose requests it may still be holding
    app::test::TempDir dir;
    WebManager* manager = nullptr;
};

TEST_F(WaitOnlineTest, WaitsUntilASlowReplyHasBeenApplied) {
    ServeGameDataAfter(300ms);
    ASSERT_EQ(Run("frames 1\n"), std::nullopt);
    ASSERT_EQ(manager->CurrentGameData().Islive, 0) << "the reply cannot be there yet";
    EXPECT_EQ(Run("wait-online 10\n"), std::nullopt);
    EXPECT_EQ(manager->CurrentGameData().Islive, 1);
}

TEST_F(WaitOnlineTest, FailsAtItsTimeOutNamingWhatIsStillAwaited) {
    ServeGameDataAfter(std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    const auto failure = Run("wait-online 0.5\n");
    EXPECT_GE(std::chrono::steady_clock::now() - start, 500ms) << "the time-out is wall-clock time";
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure,
              "t.txt:1: wait-online 0.5: timed out after 0.5 s of the wall clock; 1 web request(s) "
              "still in flight: " +
                  server.Base() + "GetGameData.aspx?gameId=" + std::to_string(manager->GameID));
}

}  // namespace
