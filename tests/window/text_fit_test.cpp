// Every text of the menus and of each mission's level fits its rectangle, measured with the font the
// window draws with at 1280x720 (one canvas pixel to one window pixel): no word is wider than its
// box, so none is broken inside, and the wrapped lines are no taller than the box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/window/WindowHost.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionInitiator.h"
#include "game/rewards/PrizeNumber.h"
#include "game/shell/DataManager.h"

namespace {

using Quellmar::MissionSystem::MissionInitiator;

class Fonts {
  public:
    explicit Fonts(std::string path) : path_(std::move(path)) {}
    ~Fonts() {
        for (auto& [key, font] : open_) TTF_CloseFont(font);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font as WindowHost::FontFor opens it.
    TTF_Font* At(int size, bool bold) {
        TTF_Font*& font = open_[{size, bold}];
        if (!font) {
            font = TTF_OpenFont(path_.c_str(), size);
            if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        return font;
    }

  private:
    std::string path_;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
};

// Why the text does not fit its rectangle, or nothing when it does.
std::optional<std::string> Misfit(Fonts& fonts, const engine::Text& text) {
    const engine::Rect box = engine::RectLayout::Compute(text.gameObject());
    TTF_Font* font =
        fonts.At(static_cast<int>(std::lround(text.fontSize)), text.fontStyle == engine::FontStyle::Bold);
    if (!font) return fmt::format("no font at size {}", text.fontSize);
    std::istringstream words(text.text);
    for (std::string word; words >> word;) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, word.c_str(), &w, &h);
        if (static_cast<float>(w) > box.width)
            return fmt::format("\"{}\" is {} px wide in a box {} px wide", word, w, box.width);
    }
    // Wrapped as the window wraps it (TextPicture), so line breaks and spacing are the drawn ones.
    SDL_Surface* picture =
        TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(1.0f, box.width)));
    if (!picture) return fmt::format("cannot be rendered: {}", TTF_GetError());
    const int height = picture->h;
    SDL_FreeSurface(picture);
    if (static_cast<float>(height) > box.height)
        return fmt::format("its lines are {} px tall in a box {} px tall", height, box.height);
    return std::nullopt;
}

void CollectMisfits(Fonts& fonts, const engine::GameObject& object, std::map<std::string, std::string>& out) {
    for (const engine::Text* text : object.GetComponents<engine::Text>())
        if (!text->text.empty())
            if (auto why = Misfit(fonts, *text))
                out[fmt::format("{} \"{}\"", object.Path(), text->text)] = *why;
    for (const auto& child : object.children()) CollectMisfits(fonts, *child, out);
}

class TextFit : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto path = app::window::WindowHost::FindFont();
        ASSERT_TRUE(path) << "the window's font is not installed (scripts/install-deps installs it)";
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts = std::make_unique<Fonts>(path->string());
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        app::HostOptions options;
        options.contentDir = CELLBLOCK_CONTENT_DIR;
        options.seed = 7;
        options.offline = true;
        ASSERT_TRUE(host.Boot(options));
        for (int frame = 0; frame < 60 * 30 && !DataManager::Instance(); ++frame) driver.Step();
        ASSERT_TRUE(DataManager::Instance()) << "the menu did not come up";
    }
    void TearDown() override {
        fonts.reset();
        TTF_Quit();
    }

    // Every text of the loaded scenes, shown or not, that does not fit, by its path and words.
    void Misfits(std::map<std::string, std::string>& out) {
        for (engine::Scene* scene : host.runtime().Scenes().LoadedScenes())
            for (const auto& root : scene->rootObjects())
                if (root) CollectMisfits(*fonts, *root, out);
    }

    app::GameHost host;
    app::FrameDriver driver{host, 1.0 / 60.0, std::nullopt};
    std::unique_ptr<Fonts> fonts;
};

TEST_F(TextFit, EveryMenuAndLevelTextFitsItsRectangle) {
    std::map<std::string, std::string> misfits;
    Misfits(misfits);
    for (int mission = 0; mission < 7; ++mission) {
        DataManager::Instance()->selectedMission = mission;
        host.runtime().Scenes().LoadScene("Level");
        for (int frame = 0; frame < 10; ++frame) driver.Step();  // the objective panel lists the stage's
        Misfits(misfits);
        // The detail screen shows one objective at a time: each in turn.
        auto* details = host.runtime().Scenes().FindObjectOfType<MissionInitiator>();
        ASSERT_TRUE(details);
        details->ShowFirstObject();
        for (int shown = 0; shown < details->showTotalObjective; ++shown) {
            if (shown > 0) details->ShowNextObjective();
            Misfits(misfits);
        }
    }
    for (const auto& [path, why] : misfits) ADD_FAILURE() << path << ": " << why;
}

TEST_F(TextFit, EachPrizeWheelLabelStaysInsideItsSector) {
    // A label's box wider than its wedge runs into the neighbouring sectors, whose colours hide the
    // letters that reach them.
    engine::Scene* menu = host.runtime().Scenes().GetActiveScene();
    ASSERT_TRUE(menu);
    const engine::GameObject* wheel = menu->FindPath("UGUI Root/Bonus_Screen/Wheel_Area/Wheel");
    ASSERT_TRUE(wheel);
    std::vector<const engine::GameObject*> labels;
    for (const auto& child : wheel->children())
        if (child->GetComponent<PrizeNumber>()) labels.push_back(child.get());
    ASSERT_GT(labels.size(), 2u);
    const engine::Rect hub = engine::RectLayout::Compute(*wheel);
    const double halfWedge = std::numbers::pi / static_cast<double>(labels.size());
    for (const engine::GameObject* label : labels) {
        const engine::Rect box = engine::RectLayout::Compute(*label);
        const double radius = std::hypot(box.x + box.width / 2 - (hub.x + hub.width / 2),
                                         box.y + box.height / 2 - (hub.y + hub.height / 2));
        // The wedge is narrowest at the box's edge nearer the hub.
        const double room = 2 * (radius - box.height / 2) * std::tan(halfWedge);
        EXPECT_LE(box.width, room) << label->Path() << " at " << radius << " px from the hub";
    }
}

}  // namespace
