// The main menu of the shipped content against the sample content server on loopback; downloads run
// in real time, so the script waits for them with wait-online.
#include <gtest/gtest.h>

#include <thread>

#include "app/ContentServer.h"
#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/HeadlessScript.h"
#include "app/ScriptRunner.h"
#include "app/SettingsLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/online/CrossPromotionManager.h"

namespace {

// Boots the game against a content server running on a second thread of the same process, then
// drives it with short scripts. Setup binds the server, starts its thread and passes its address
// to the host before booting. Each test runs its scripts through one host and one driver, so a
// later script carries on from the screen the earlier one left. Teardown finishes the driver while
// the server is still up, then stops the server and joins its thread.
class OnlineMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        std::string error;
        ASSERT_TRUE(server.Bind(0, error)) << error;
        serving = std::thread([this] { server.Run(); });
        app::HostOptions options;
        options.contentDir = CELLBLOCK_CONTENT_DIR;
        options.seed = 7;
        ASSERT_TRUE(app::LoadSettingsFile(options.contentDir / "settings.json", options.settings, error))
            << error;
        // Set after the settings file is loaded, so this address replaces one given there, and
        // before Boot takes the options.
        options.settings.Set("CONTENT_SERVER_URL", server.BaseUrl());
        ASSERT_TRUE(host.Boot(std::move(options)));
    }
    void TearDown() override {
        driver.Finish();
        // Stop has to come before join, which waits until the server's Run has returned.
        server.Stop();
        serving.join();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }

    // Parse errors are reported as test failures without ending the run. An empty result means the
    // script went through, which is what the tests compare with.
    std::optional<std::string> Run(const std::string& text) {
        std::vector<std::string> errors;
        auto script = app::script::ParseScript(text, "t.script", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        return app::ScriptRunner(host, driver).Run(script);
    }
    // A panel that cannot be found and one that is hidden, itself or through a parent, both give
    // false.
    bool PanelShown() {
        engine::GameObject* panel = engine::Scenes().Find("UGUI Root/MAin_Menu_Screen/Cross_Promo_Panel");
        return panel && panel->activeInHierarchy();
    }

    app::ContentServer server{std::filesystem::path(CELLBLOCK_CONTENT_DIR) / "server"};
    std::thread serving;
    app::GameHost host;
    app::FrameDriver driver{host, 1.0 / 60.0, std::nullopt};
};

TEST_F(OnlineMenu, TheCrossPromotionIsOfferedOnceWhenItArrives) {
    ASSERT_EQ(Run("wait-screen MAIN_MENU 10\n"
                  "wait-online 10\n"),
              std::nullopt);
    const CrossPromotionManager* promo = CrossPromotionManager::Instance();
    ASSERT_TRUE(promo && promo->LandscapeImageArrived()) << "the promotion image";
    // One more frame after the image is in, so the menu can put the panel up.
    ASSERT_EQ(Run("frames 1\n"), std::nullopt);
    EXPECT_TRUE(PanelShown()) << "offered as soon as it arrived on the main menu";

    // Closes the panel, leaves the main menu and comes back; the last second gives a second offer
    // time to show itself.
    EXPECT_EQ(Run("click \"UGUI Root/MAin_Menu_Screen/Cross_Promo_Panel/Close\"\n"
                  "click \"UGUI Root/MAin_Menu_Screen/Play\"\n"
                  "wait-screen LEVEL_SELECTION 5\n"
                  "click \"UGUI Root/Level_Screen/Back\"\n"
                  "wait-screen MAIN_MENU 5\n"
                  "wait 1\n"),
              std::nullopt);
    EXPECT_FALSE(PanelShown()) << "once per run";
}

}  // namespace
