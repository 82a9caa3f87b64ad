/*
 * Checks image decoding into a texture and cutting sprites from one. Test images are encoded in
 * memory, so their size, pixels and damage are known to the test. A failed load must leave the
 * texture's size and pixels as they were and explain itself in lastError, and a sprite that does
 * not fit its texture yields null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/support/MediaFixtures.h"

namespace {

using engine::Rgba32;
using engine::Texture;
using namespace media_test;

TEST(TextureLoadImage, DecodesPngAndJpegInPlace) {
    const auto rgba = Pattern(5, 3);
    for (const bool png : {true, false}) {
        SCOPED_TRACE(png ? "PNG" : "JPEG");
        const auto bytes = png ? EncodePng(5, 3, rgba) : EncodeJpeg(5, 3, rgba);
        // Starts at 10 by 10 so that the sizes checked below can only come from the image.
        Texture texture(10, 10, engine::TextureFormat::ARGB32);
        ASSERT_TRUE(texture.LoadImage(bytes)) << texture.lastError();
        EXPECT_EQ(texture.width(), 5);
        EXPECT_EQ(texture.height(), 3);
        ASSERT_EQ(texture.pixels().size(), 5u * 3 * 4);
        // Texture space counts rows from the bottom: the image's top row is y = 2.
        const Rgba32 topRight = texture.GetPixel(4, 2);
        const int tolerance = png ? 0 : 6;  // JPEG is lossy
        // The pattern adds 40 to red per column and 40 to green per row from the top: column 4
        // gives 160, and the bottom row, the third, gives 80 for green.
        EXPECT_NEAR(topRight.r, 160, tolerance);
        EXPECT_NEAR(topRight.g, 0, tolerance);
        EXPECT_NEAR(topRight.b, 200, tolerance);
        EXPECT_EQ(topRight.a, 255);
        EXPECT_NEAR(texture.GetPixel(0, 0).g, 80, tolerance);
    }
}

TEST(TextureLoadImage, EveryFailureKeepsTheOldImage) {
    const auto png = EncodePng(32, 32, Pattern(32, 32));
    const auto jpeg = EncodeJpeg(32, 32, Pattern(32, 32));
    // Cut inside the pixel data, past the headers, so the decode itself has to notice.
    auto cut = [](const std::vector<std::uint8_t>& bytes) {
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 20);
    };
    const std::string html = "<html><body>502 Bad Gateway</body></html>";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        engine::ImageLimits limits;
        const char* error;
    };
    // The claimed sizes must be refused from the header: 100000 by 100000 at 4 bytes a pixel would
    // need 40 GB. A cut at 20 bytes keeps the PNG signature and width but loses the height, and
    // the last case is a good image one byte over its cap.
    const std::vector<Case> cases = {
        {"empty body", {}, {}, "no image data"},
        {"non-image body", {html.begin(), html.end()}, {}, "not a PNG or JPEG"},
        {"PNG header claiming 100000 by 100000", PngClaiming(100000, 100000), {}, "larger than 4096 a side"},
        {"JPEG header claiming 60000 by 60000", JpegClaiming(60000, 60000), {}, "larger than 4096 a side"},
        {"PNG one pixel over the side", EncodePng(4097, 1, Pattern(4097, 1)), {}, "4097 by 1 pixels"},
        {"truncated PNG", cut(png), {}, "corrupt PNG"},
        {"truncated JPEG", cut(jpeg), {}, "corrupt JPEG"},
        {"PNG cut inside its header", {png.begin(), png.begin() + 20}, {}, "not a valid PNG"},
        {"over the byte cap", png, {engine::kMaxImageSide, png.size() - 1}, "over the cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture texture(10, 10);
        texture.SetPixel(3, 7, {1, 2, 3, 4});
        // A copy, not a reference, taken after one pixel is marked so that a cleared buffer would
        // not compare equal.
        const auto before = texture.pixels();
        EXPECT_FALSE(texture.LoadImage(c.bytes, c.limits));
        EXPECT_NE(texture.lastError().find(c.error), std::string::npos) << texture.lastError();
        EXPECT_EQ(texture.width(), 10);
        EXPECT_EQ(texture.height(), 10);
        EXPECT_EQ(texture.pixels(), before);
    }
}

TEST(SpriteCreate, CutsInsideTheTextureOnly) {
    auto texture = std::make_shared<Texture>(8, 4);
    auto whole = engine::Sprite::Create(texture, {0, 0, 8, 4}, {0, 0});
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->texture(), texture);
    EXPECT_EQ(whole->rect(), (engine::Rect{0, 0, 8, 4}));
    EXPECT_EQ(whole->pivot(), (engine::Vector2{0, 0}));

    // x 4 plus width 5 reaches 9, past the texture's 8.
    EXPECT_EQ(engine::Sprite::Create(texture, {4, 0, 5, 4}, {0.5f, 0.5f}), nullptr)
        << "wider than the texture";
    EXPECT_EQ(engine::Sprite::Create(texture, {-1, 0, 2, 2}, {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}), nullptr);
}

}  // namespace
