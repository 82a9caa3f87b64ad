/*
 * Checks how content files become media objects: scenes, prefabs and materials written as JSON
 * refer to sounds and images by path, and the ContentLoader turns those paths into clips, textures
 * and sprites. The fixture writes small generated files into a temporary folder, points a Runtime
 * at it, and registers a test component with a sprite field. The tests then follow a reference
 * from the JSON text to the loaded field, or to an error that names the file, object and field.
 * The last one also covers the gap between reading an image's header and decoding its pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/media/InstallMedia.h"
#include "engine/media/Material.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/Tweens.h"
#include "engine/media/support/MediaFixtures.h"

namespace {

using namespace media_test;

// Holds a sprite reference, as a UI image does.
class Badge : public engine::Component {
  public:
    std::shared_ptr<engine::Sprite> icon;
    // The registered name is the key looked up in the JSON, and it also appears in error messages
    // as "Badge.icon".
    static void Reflect(engine::TypeBuilder<Badge>& t) { t.Field("icon", &Badge::icon); }
};

// The temporary folder is declared before the runtime because the runtime's options need its path.
// Members are destroyed in reverse order, so the runtime goes first, while the folder still
// exists.
class MediaContentTest : public ::testing::Test {
  protected:
    MediaContentTest() {
        WriteFile(content.path() / "sounds/door.wav", Wav(0.75));
        // These sizes come back in the tests: 12 × 6 is the sprite's expected rectangle, and 0.75
        // s the expected length of the door sound.
        WriteFile(content.path() / "textures/ui/coin.png", EncodePng(12, 6, Pattern(12, 6)));
        WriteFile(content.path() / "textures/skin.jpg", EncodeJpeg(8, 8, Pattern(8, 8)));
        const std::string material =
            R"({"type": "Material", "mainTexture": {"texture": "textures/skin.jpg"}})";
        WriteFile(content.path() / "materials/character.json", {material.begin(), material.end()});
        engine::InstallMedia(rt);
        // Badge has to be known to the type registry before a scene or prefab that names it is
        // built.
        rt.Types().Component<Badge>("Badge");
    }
    // Static because it runs while the fixture's members are still being initialised; it needs
    // nothing from the object but the path it is given.
    static engine::RuntimeOptions Options(const std::filesystem::path& dir) {
        engine::RuntimeOptions options;
        options.contentDir = dir;
        return options;
    }

    TempDir content;
    engine::Runtime rt{Options(content.path())};
};

TEST_F(MediaContentTest, SceneFilesSetMediaFieldsAndReferences) {
    const auto document = nlohmann::json::parse(R"({"scene": "Level", "objects": [
        {"name": "Door", "components": [
            {"type": "AudioSource", "clip": {"clip": "sounds/door.wav"}, "volume": 0.5, "playOnAwake": false},
            {"type": "TweenPosition", "enabled": false, "from": [0, 0, 0], "to": [0, 3, 0], "duration": 2,
             "delay": 0.5, "style": "PingPong", "method": "EaseInOut", "ignoreTimeScale": false,
             "onFinished": [{"target": "Door", "component": "AudioSource", "method": "Play"}]},
            {"type": "Badge", "icon": {"sprite": "textures/ui/coin.png"}}]}]})");
    engine::Scene& scene = rt.Scenes().CreateScene("Level");
    rt.Content().BuildScene(scene, document, "scenes/Level.json");
    // Lists all load errors as separate failures and carries on, so a broken field shows its
    // reason next to the checks that fail because of it.
    for (const auto& e : rt.Content().Errors()) ADD_FAILURE() << e.ToString();

    engine::GameObject* door = scene.FindPath("Door");
    ASSERT_NE(door, nullptr);
    auto* source = door->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    // The clip is named after the file, without folder or extension.
    EXPECT_EQ(source->clip->name(), "door");
    EXPECT_DOUBLE_EQ(source->clip->length(), 0.75);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);

    auto* tween = door->GetComponent<engine::TweenPosition>();
    ASSERT_NE(tween, nullptr);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(tween->to, (engine::Vector3{0, 3, 0}));
    // Styles and methods are written as words in the JSON and must arrive as enum values.
    EXPECT_EQ(tween->style, engine::TweenStyle::PingPong);
    EXPECT_EQ(tween->method, engine::TweenMethod::EaseInOut);
    EXPECT_FLOAT_EQ(tween->delay, 0.5f);
    EXPECT_FALSE(tween->ignoreTimeScale);
    // Only the presence of the binding is checked; no frame runs here, so nothing calls it.
    EXPECT_EQ(tween->onFinished.bindings.size(), 1u);

    auto* badge = door->GetComponent<Badge>();
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->icon, nullptr);
    EXPECT_EQ(badge->icon->rect(), (engine::Rect{0, 0, 12, 6})) << "a sprite reference is the whole image";
}

TEST_F(MediaContentTest, MaterialAssetsAndBadReferences) {
    // The texture is named inside the material file, so this load has to follow a second reference
    // to the JPEG, which is 8 pixels wide.
    auto material = rt.Content().LoadAsset<engine::Material>("materials/character.json");
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->mainTexture, nullptr);
    EXPECT_EQ(material->mainTexture->width(), 8);

    // The file exists and has a .png extension, but its four bytes match neither format, so the
    // contents decide and not the name.
    WriteFile(content.path() / "textures/broken.png", {'n', 'o', 'p', 'e'});
    const auto document = nlohmann::json::parse(R"({"scene": "Bad", "objects": [
        {"name": "Icon", "components": [{"type": "Badge", "icon": {"sprite": "textures/broken.png"}}]}]})");
    engine::Scene& scene = rt.Scenes().CreateScene("Bad");
    rt.Content().BuildScene(scene, document, "scenes/Bad.json");
    // One bad reference gives one error and does not stop the build: the object and its Badge are
    // still created, with the field left null.
    ASSERT_EQ(rt.Content().Errors().size(), 1u);
    const std::string message = rt.Content().Errors()[0].ToString();
    EXPECT_EQ(message,
              "scenes/Bad.json: object 'Icon', field 'Badge.icon': cannot load \"textures/broken.png\": not "
              "a PNG or JPEG image");
    EXPECT_EQ(scene.FindPath("Icon")->GetComponent<Badge>()->icon, nullptr);
}

// Content images are decoded on first use, so a body cut short shows up only then (as transparent
// pixels and an error); validation decodes every one and lists it.
TEST_F(MediaContentTest, ImagesDecodeOnFirstUseAndValidationDecodesThemAll) {
    const auto whole = EncodePng(32, 32, Pattern(32, 32));
    // The last 12 bytes of a PNG are its end chunk. Cutting 20 therefore also removes 8 bytes from
    // the image data chunk, its 4-byte checksum and 4 bytes of data, while the header with the
    // size stays whole.
    WriteFile(content.path() / "textures/cut.png", {whole.begin(), whole.end() - 20});
    // The line breaks and indentation in this text matter: the error expected at the end gives
    // position 2:27, which is the second line and the column where the "icon" key begins.
    const std::string prefab = R"({"name": "Icon", "components": [
        {"type": "Badge", "icon": {"sprite": "textures/cut.png"}}]})";
    WriteFile(content.path() / "prefabs/icon.json", {prefab.begin(), prefab.end()});

    auto coin = rt.Content().LoadResource<engine::Texture>("textures/ui/coin.png");
    ASSERT_NE(coin, nullptr);
    // The width is known from the header while the pixels are still pending; the first GetPixel
    // does the decoding.
    EXPECT_TRUE(coin->decodePending());
    EXPECT_EQ(coin->width(), 12);
    // (11, 5) is the top row's last pixel (texture space counts rows from the bottom): red 11 * 40.
    EXPECT_EQ(coin->GetPixel(11, 5), (engine::Rgba32{184, 0, 200, 255}));
    EXPECT_FALSE(coin->decodePending());

    auto loaded = rt.Content().LoadPrefab("prefabs/icon.json");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(rt.Content().Errors().empty()) << "the header is sound";
    const auto* icon = loaded->root().GetComponent<Badge>()->icon.get();
    ASSERT_NE(icon, nullptr);
    // The raw pointer and this reference stay good as long as `loaded` keeps the prefab, and with
    // it the Badge's sprite, alive.
    const engine::Texture& cut = *icon->texture();
    EXPECT_EQ(cut.width(), 32);
    // Asking for the pixels triggers the decode that fails. The buffer must still have its full
    // 4096 bytes, so that reading a pixel afterwards stays within bounds.
    ASSERT_EQ(cut.pixels().size(), 32u * 32 * 4);
    EXPECT_EQ(cut.GetPixel(3, 3), engine::Rgba32{}) << "an undecodable body reads as transparent";
    // The texture keeps the reason itself, since the failure comes after loading has already
    // succeeded.
    EXPECT_NE(cut.lastError().find("corrupt PNG"), std::string::npos) << cut.lastError();

    const auto errors = rt.Content().ValidateAll();
    std::vector<std::string> lines;
    for (const auto& e : errors) lines.push_back(e.ToString());
    // Searches the whole list, so other entries do not matter, and compares only the start of the
    // line, since the detail after "corrupt PNG" is left open.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.starts_with(
                                   "prefabs/icon.json:2:27: object 'Icon', field 'Badge.icon': "
                                   "cannot load \"textures/cut.png\": corrupt PNG");
                           }),
              lines.end())
        << ::testing::PrintToString(lines);
}

}  // namespace
