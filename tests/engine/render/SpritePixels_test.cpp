#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAsset.h"
#include "support/TestWorld.h"

namespace sk::test {
namespace {

class SpritePixels : public TestWorld {};

// Without any drawing (no graphics device), a sprite still gives its pixels: one per authored pixel, the
// bottom row first, with straight alpha.
TEST_F(SpritePixels, ASpriteGivesItsAuthoredPixelsWithoutDrawing) {
    WriteAsset("Resources/Art/halves.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6" viewBox="0 0 8 6">)"
               R"(<rect width="8" height="3" fill="#ff0000"/><rect y="3" width="4" height="3" fill="#0000ff" fill-opacity="0.5"/></svg>)");
    auto sprite = Resources::Load<SpriteAsset>("Art/halves");
    ASSERT_TRUE(sprite);
    auto pixels = sprite->ReadPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 8);
    EXPECT_EQ(pixels->height(), 6);
    // Row 0 is the bottom row: transparent on the right, half-transparent blue on the left.
    EXPECT_EQ(pixels->GetPixel32(7, 0).a, 0);
    const Color32 blue = pixels->GetPixel32(0, 0);
    EXPECT_EQ(blue.b, 255);
    EXPECT_NEAR(blue.a, 128, 1);
    // The top rows are opaque red.
    EXPECT_EQ(pixels->GetPixel32(5, 5), (Color32{255, 0, 0, 255}));
}

TEST_F(SpritePixels, AMadeSpriteWithoutAReadableTextureHasNoPixelsAndSaysSo) {
    auto made = SpriteAsset::Create(nullptr, {0, 0, 4, 4});
    EXPECT_FALSE(made->ReadPixels());
    EXPECT_TRUE(log_.Contains(LogKind::Error, "not readable"));
}

}  // namespace
}  // namespace sk::test
