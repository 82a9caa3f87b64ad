// The main menu of the shipped content against the sample content server on loopback. Downloads run
// in real time, so the frames here are paced by the wall clock until what is awaited has arrived.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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
#include "game/shell/GameManager.h"

namespace {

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
        ASSERT_TRUE(app::LoadSettingsFile(options.contentDir / "settings.json", options.settings, error)) << error;
        options.settings.Set("CONTENT_SERVER_URL", server.BaseUrl());
        ASSERT_TRUE(host.Boot(std::move(options)));
    }
    void TearDown() override {
        driver.Finish();
        server.Stop();
        serving.join();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }

    // Frames, a millisecond apart, until `done` holds; false after 10 s of the wall clock.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline || !driver.Step()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::optional<std::string> Run(const std::string& text) {
        std::vector<std::string> errors;
        auto script = app::script::ParseScript(text, "t.script", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        return app::ScriptRunner(host, driver).Run(script);
    }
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
    ASSERT_TRUE(RunUntil([] {
        const GameManager* menu = GameManager::Instance();
        const CrossPromotionManager* promo = CrossPromotionManager::Instance();
        return menu && menu->activeState == GameManager::State::MAIN_MENU && promo &&
               promo->LandscapeImageArrived();
    })) << "the main menu and the promotion image";
    ASSERT_EQ(Run("frames 1\n"), std::nullopt);
    EXPECT_TRUE(PanelShown()) << "offered as soon as it arrived on the main menu";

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
