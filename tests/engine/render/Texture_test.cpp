/*
 * Checks pixel storage by writing a few known pixels and reading them back. The texture tests go
 * through upload and read-back under the render fixture, while the image tests need only memory
 * and the temporary directory. Bad input is expected to leave logged errors and a usable result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "engine/render/Texture.h"

namespace sk::test {
namespace {

class TextureTest : public RenderTest {};

TEST_F(TextureTest, UploadKeepsStraightColourThroughTheRoundTrip) {
    Image image(3, 2);
    image.SetPixel32(0, 0, {255, 0, 0, 255});
    image.SetPixel32(2, 1, {10, 200, 30, 128});
    image.SetPixel32(1, 1, {90, 90, 90, 0});
    Texture texture(image);
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    Image back = texture.ReadPixels();
    EXPECT_TRUE(PixelNear(back, 0, 0, {255, 0, 0, 255}, 0));
    // Colour stored multiplied by alpha loses precision: 200 at alpha 128 is kept as 100 and comes
    // back as 199, hence the tolerance of 2.
    EXPECT_TRUE(PixelNear(back, 2, 1, {10, 200, 30, 128}, 2));
    EXPECT_TRUE(PixelNear(back, 1, 1, {0, 0, 0, 0}, 0));  // fully transparent keeps no colour
}

TEST_F(TextureTest, UpdateRegionChangesOnlyThatRegionAndClips) {
    Texture texture(Image(4, 4, {0, 0, 0, 255}));
    // Covers columns 2 to 5 and rows 1 to 2; columns 4 and 5 fall outside and are dropped.
    texture.UpdateRegion(2, 1, Image(4, 2, {0, 255, 0, 255}));  // reaches past the right edge
    Image back = texture.ReadPixels();
    EXPECT_TRUE(PixelNear(back, 1, 1, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(back, 2, 1, {0, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(back, 3, 2, {0, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(back, 3, 3, {0, 0, 0, 255}, 0));
}

TEST_F(TextureTest, ReadableTextureUploadsOnlyOnApply) {
    Texture texture(Image(8, 8, {255, 255, 255, 255}));
    texture.MakeReadable();
    ASSERT_TRUE(texture.readable());
    EXPECT_EQ(texture.GetPixel32(5, 5), (Color32{255, 255, 255, 255}));
    texture.SetPixel(5, 5, {1, 0, 0, 1});
    texture.SetPixel32(6, 2, {0, 0, 255, 255});
    texture.SetPixel32(99, 2, {0, 0, 255, 255});  // outside: ignored
    // GetPixel32 sees the edit at once, ReadPixels only after Apply.
    EXPECT_EQ(texture.GetPixel32(5, 5), (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(texture.ReadPixels(), 5, 5, {255, 255, 255, 255}, 0)) << "before Apply";
    texture.Apply();
    Image back = texture.ReadPixels();
    EXPECT_TRUE(PixelNear(back, 5, 5, {255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(back, 6, 2, {0, 0, 255, 255}, 0));
    // Shares its column with one edit and its row with the other, so mixed-up coordinates would
    // show here.
    EXPECT_TRUE(PixelNear(back, 5, 2, {255, 255, 255, 255}, 0));
}

TEST_F(TextureTest, PixelAccessOnANonReadableTextureIsAnErrorNotACrash) {
    Texture texture(2, 2);
    LogCapture log;
    EXPECT_EQ(texture.GetPixel32(0, 0), Color32{});
    texture.SetPixel32(0, 0, {1, 2, 3, 4});
    EXPECT_EQ(log.Count(LogKind::Error), 2);
}

TEST_F(TextureTest, ImpossibleSizeBecomesOneByOneWithAnError) {
    LogCapture log;
    // One side is too small and the other too large, yet one error covers both.
    Texture texture(0, 100000);
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(log.Count(LogKind::Error), 1);
}

TEST(ImageTest, PngRoundTripKeepsPixelsAndOrientation) {
    Image image(5, 3);
    // Opposite corners get different colours, so a flip on either axis would be noticed.
    image.SetPixel32(0, 0, {255, 0, 0, 255});
    image.SetPixel32(4, 2, {0, 0, 255, 255});
    image.SetPixel32(2, 1, {0, 255, 0, 64});
    // The process id keeps parallel runs off each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("sk_image_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(image.WritePng(path));
    auto loaded = Image::LoadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_TRUE(PixelNear(*loaded, 0, 0, {255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(*loaded, 4, 2, {0, 0, 255, 255}, 0));
    EXPECT_TRUE(PixelNear(*loaded, 2, 1, {0, 255, 0, 64}, 2));
}

TEST(ImageTest, LoadingAMissingOrBrokenPngLogsAndGivesNothing) {
    LogCapture log;
    EXPECT_FALSE(Image::LoadPng("/nonexistent/x.png").has_value());
    const auto path = std::filesystem::temp_directory_path() / ("sk_broken_" + std::to_string(getpid()) + ".png");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadPng opens it.
    std::ofstream(path) << "not a png";
    EXPECT_FALSE(Image::LoadPng(path).has_value());
    std::filesystem::remove(path);
    EXPECT_EQ(log.Count(LogKind::Error), 2);
}

TEST(ImageTest, CropAndBlitClipAtTheEdges) {
    Image image(4, 4, {1, 1, 1, 255});
    // Covers x 2 to 4 and y -1 to 1, of which x 2 to 3 and y 0 to 1 land in the image.
    image.Blit(Image(3, 3, {9, 9, 9, 255}), 2, -1);
    EXPECT_EQ(image.GetPixel32(3, 0), (Color32{9, 9, 9, 255}));
    EXPECT_EQ(image.GetPixel32(3, 2), (Color32{1, 1, 1, 255}));
    // Keeps the requested width: source columns 2 and 3 fill the first two, and the rest stay at
    // the default colour.
    Image crop = image.Crop(2, 0, 4, 1);
    EXPECT_EQ(crop.width(), 4);
    EXPECT_EQ(crop.GetPixel32(1, 0), (Color32{9, 9, 9, 255}));
    EXPECT_EQ(crop.GetPixel32(3, 0), Color32{});
}

}  // namespace
}  // namespace sk::test
