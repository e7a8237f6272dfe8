#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestSupport.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteRasterizer.h"

namespace sk::test {
namespace {

// 200x100: red left half, blue right half.
constexpr const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect x="0" y="0" width="100" height="100" fill="#ff0000"/>
<rect x="100" y="0" width="100" height="100" fill="#0000ff"/>
</svg>)";

class SpriteRasterizerTest : public RenderTest {
protected:
    // The base runs first because the rasterizer is built on its device. If the base skips the
    // test, sprites_ stays null; GoogleTest then leaves out the test body but still calls
    // TearDown, where resetting a null pointer does nothing.
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        sprites_ = std::make_unique<SpriteRasterizer>(device());
    }
    // Reverse order of SetUp: the rasterizer was given the device, so it goes before the base
    // tears down.
    void TearDown() override {
        sprites_.reset();
        RenderTest::TearDown();
    }
    std::unique_ptr<SpriteRasterizer> sprites_;
};

// At 100 pixels per unit, 200x100 pixels are 2x1 units. The pivot is a fraction of the size from
// the bottom left: 0.25 of 200 is pixel 50, and 0.25 of 2 units puts the left bound at -0.5.
TEST_F(SpriteRasterizerTest, SvgRasterizesAtItsSizeWithThePivotFromItsMetadata) {
    auto svg = WriteFile(tempDir() / "Halves.svg", kHalves);
    WriteFile(tempDir() / "Halves.svg.meta.json",
              R"({"pixelsPerUnit": 100, "pivot": {"x": 0.25, "y": 0}, "border": {"left": 10, "top": 20}})");
    Sprite s = sprites_->Load(svg);
    ASSERT_TRUE(s.valid());
    EXPECT_FALSE(s.missing);
    EXPECT_EQ(s.texture->width(), 200);
    EXPECT_EQ(s.texture->height(), 100);
    EXPECT_FLOAT_EQ(s.size().x, 2.f);
    EXPECT_FLOAT_EQ(s.size().y, 1.f);
    EXPECT_EQ(s.bounds(), (Rect{-0.5f, 0.f, 2.f, 1.f}));
    EXPECT_EQ(s.pivotPixels(), (Vector2{50.f, 0.f}));
    // Borders are stored as left, bottom, right, top in x, y, z, w, so top lands in w.
    EXPECT_EQ(s.border.x, 10.f);
    EXPECT_EQ(s.border.w, 20.f);

    Image pixels = s.texture->ReadPixels();
    EXPECT_TRUE(PixelNear(pixels, 20, 50, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(pixels, 180, 50, {0, 0, 255, 255}));
}

// The second argument of Load is the pixels per unit to draw at. Without a sidecar the art counts
// as 100 pixels per unit, so 200x100 stays 2x1 units, while drawing at 50 halves the texture to
// 100x50 and drawing at 200 doubles it to 400 wide.
TEST_F(SpriteRasterizerTest, RasterResolutionChangesTexturePixelsNotWorldSize) {
    auto svg = WriteFile(tempDir() / "Halves.svg", kHalves);
    Sprite half = sprites_->Load(svg, 50.f);
    EXPECT_EQ(half.texture->width(), 100);
    EXPECT_EQ(half.texture->height(), 50);
    EXPECT_FLOAT_EQ(half.size().x, 2.f);
    EXPECT_FLOAT_EQ(half.size().y, 1.f);
    Sprite twice = sprites_->Load(svg, 200.f);
    EXPECT_EQ(twice.texture->width(), 400);
    EXPECT_FLOAT_EQ(twice.size().x, 2.f);
}

TEST_F(SpriteRasterizerTest, CachesByPathAndSize) {
    auto svg = WriteFile(tempDir() / "Halves.svg", kHalves);
    Sprite a = sprites_->Load(svg);
    // The extra "." names the same file, so the path has to be normalised before it serves as a
    // cache key; otherwise this would rasterize a second time.
    Sprite b = sprites_->Load(tempDir() / "." / "Halves.svg");
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(sprites_->rasterizationCount(), 1);
    Sprite c = sprites_->Load(svg, 50.f);
    EXPECT_NE(a.texture, c.texture);
    EXPECT_EQ(sprites_->rasterizationCount(), 2);
    // A repeat at the second resolution is also answered from the cache, so the count stays at 2.
    sprites_->Load(svg, 50.f);
    EXPECT_EQ(sprites_->rasterizationCount(), 2);

    // Letting go of c leaves the 50 pixels per unit texture with no user outside the cache, which
    // is what lets UnloadUnused drop it.
    c = {};
    sprites_->UnloadUnused();
    EXPECT_EQ(sprites_->cachedTextureCount(), 1u);  // a and b still hold the first
}

// Drawn ahead on the worker, an image gives the same texture, byte for byte, as one drawn when first
// used, whichever comes first: the frame loop making it, or a Load that cannot wait.
TEST_F(SpriteRasterizerTest, PreparedSpritesAreTheSameTexturesMadeOnce) {
    auto svg = WriteFile(tempDir() / "Halves.svg", kHalves);
    auto other = WriteFile(tempDir() / "Other.svg", kHalves);
    // The pixels are copied out and the sprite is a temporary that ends with this statement, so
    // the cache can be emptied next. A texture left in the cache would be found by the Load
    // further down, and the worker's result would not be tested.
    const Image direct = sprites_->Load(svg).texture->ReadPixels();
    sprites_->UnloadUnused();
    ASSERT_EQ(sprites_->cachedTextureCount(), 0u);

    LogCapture log;
    // The direct drawing above has already been counted, so the checks below are relative to this.
    const int before = sprites_->rasterizationCount();
    ASSERT_TRUE(sprites_->Prepare(svg));
    // A second request for the same image is refused, which keeps it from being drawn twice. A
    // file that does not exist is refused too, and that accounts for the one error.
    EXPECT_FALSE(sprites_->Prepare(svg)) << "asked for twice";
    ASSERT_TRUE(sprites_->Prepare(other));
    EXPECT_FALSE(sprites_->Prepare(tempDir() / "Missing.svg"));
    EXPECT_EQ(log.Count(LogKind::Error), 1) << log.Dump();
    // Made by the frame loop once drawn...
    while (!sprites_->prepared(svg)) sprites_->CompletePrepared(1);
    Sprite made = sprites_->Load(svg);
    // ...or by the Load that needs it now, which waits for the worker.
    Sprite waited = sprites_->Load(other);
    // Neither way of finishing leaves work queued, and the count rises by one for each image, not
    // again for the Loads that picked them up.
    EXPECT_EQ(sprites_->pendingCount(), 0u);
    EXPECT_EQ(sprites_->rasterizationCount(), before + 2);
    for (const Sprite& s : {made, waited}) {
        ASSERT_TRUE(s.valid());
        const Image pixels = s.texture->ReadPixels();
        // Equal sizes are asserted first because the comparison below walks the length of pixels
        // and would run past the end of a smaller direct image.
        ASSERT_EQ(pixels.width(), direct.width());
        ASSERT_EQ(pixels.height(), direct.height());
        EXPECT_TRUE(std::equal(pixels.data(), pixels.data() + pixels.byteSize(), direct.data()));
    }
    EXPECT_EQ(made.texture, sprites_->Load(svg).texture);
    EXPECT_EQ(sprites_->rasterizationCount(), before + 2) << "a prepared texture is cached like any other";
}

// The sprite is 20x10 units with its pivot at the bottom left, and the projection maps one unit to
// one pixel. Placed at (30, 30) it covers x 30 to 50 and y 30 to 40, red up to x 40 and blue after
// it. The two black probes lie just left of it and just above it.
TEST_F(SpriteRasterizerTest, SpriteDrawsAroundItsPivot) {
    auto svg = WriteFile(tempDir() / "Halves.svg", kHalves);
    WriteFile(tempDir() / "Halves.svg.meta.json", R"({"pixelsPerUnit": 10, "pivot": {"x": 0, "y": 0}})");
    Sprite s = sprites_->Load(svg);  // 20x10 units
    device().Resize(64, 64);
    Renderer2D r(device());
    r.Begin();
    r.SetViewProjection(Renderer2D::Ortho(0, 64, 0, 64));
    r.Clear(Color::black());
    r.DrawSprite(s, Matrix4x4::TRS({30, 30, 0}, Quaternion::identity(), Vector3::one()));
    r.End();
    Image f = device().ReadPixels();
    EXPECT_TRUE(PixelNear(f, 32, 35, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 48, 35, {0, 0, 255, 255}));
    EXPECT_TRUE(PixelNear(f, 28, 35, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 32, 41, {0, 0, 0, 255}));
}

// 40x20 pixels at 20 per unit are 2 units wide. Asking for 10 per unit resamples the PNG to 20x10,
// so a resolution applies to bitmaps as well as to SVG.
TEST_F(SpriteRasterizerTest, PngSpriteUsesItsPixelsAndMetadata) {
    Image image(40, 20, {0, 255, 0, 255});
    const auto png = tempDir() / "Green.png";
    ASSERT_TRUE(image.WritePng(png));
    WriteFile(tempDir() / "Green.png.meta.json", R"({"pixelsPerUnit": 20, "filter": "point"})");
    Sprite s = sprites_->Load(png);
    EXPECT_EQ(s.texture->width(), 40);
    EXPECT_EQ(s.texture->filter(), TextureFilter::Point);
    EXPECT_FLOAT_EQ(s.size().x, 2.f);
    Sprite scaled = sprites_->Load(png, 10.f);
    EXPECT_EQ(scaled.texture->width(), 20);
    EXPECT_TRUE(PixelNear(scaled.texture->ReadPixels(), 10, 5, {0, 255, 0, 255}));
}

TEST_F(SpriteRasterizerTest, MissingFileGivesOneErrorAndAMagentaStandIn) {
    LogCapture log;
    Sprite s = sprites_->Load(tempDir() / "Nowhere.svg");
    EXPECT_TRUE(s.missing);
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(s.texture->width(), 1);
    EXPECT_TRUE(PixelNear(s.texture->ReadPixels(), 0, 0, {255, 0, 255, 255}, 0));
    EXPECT_FLOAT_EQ(s.size().x, 1.f);
    sprites_->Load(tempDir() / "Nowhere.svg");
    EXPECT_EQ(log.Count(LogKind::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(LogKind::Error, "Sprite file not found: "));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Nowhere.svg"));
}

// One unusable image: name labels the test, file carries the extension that decides how the
// content is read, and mentions is text the logged error must contain.
struct BadFileCase {
    const char* name;
    const char* file;
    const char* content;
    const char* mentions;
};

class SpriteRasterizerBadFileTest : public SpriteRasterizerTest,
                                    public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SpriteRasterizerBadFileTest, IsLoggedAndDrawnAsTheStandIn) {
    const BadFileCase& c = GetParam();
    auto path = WriteFile(tempDir() / c.file, c.content);
    LogCapture log;
    Sprite s = sprites_->Load(path);
    EXPECT_TRUE(s.missing);
    EXPECT_TRUE(s.valid());
    EXPECT_EQ(log.Count(LogKind::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(LogKind::Error, c.mentions)) << log.Dump();
}

// Each case fails at a different stage: parsing the XML, finding a size in an SVG that has neither
// width and height nor a viewBox, decoding the PNG, and recognising the extension. GoogleTest
// needs the generated names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteRasterizerBadFileTest,
    ::testing::Values(BadFileCase{"NotSvg", "Bad.svg", "<svg this is not xml", "not a readable SVG"},
                      BadFileCase{"NoSize", "NoSize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", "has no size"},
                      BadFileCase{"NotPng", "Bad.png", "garbage", "not a readable PNG"},
                      BadFileCase{"OtherKind", "Notes.txt", "hello", "only .svg and .png"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no width or height attribute, the last two viewBox numbers serve as the size in pixels:
// 30x60.
TEST_F(SpriteRasterizerTest, ViewBoxAloneGivesTheSize) {
    auto svg = WriteFile(tempDir() / "Box.svg",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 60"><rect width="30" height="60"/></svg>)");
    Sprite s = sprites_->Load(svg);
    EXPECT_FALSE(s.missing);
    EXPECT_EQ(s.texture->width(), 30);
    EXPECT_EQ(s.texture->height(), 60);
}

// One sidecar and the metadata it should give. A null json means that no sidecar is written at
// all, which is a normal case and logs nothing.
struct MetaCase {
    const char* name;
    const char* json;
    float ppu;
    Vector2 pivot;
    Vector4 border;
    TextureFilter filter;
    const char* error;  // what the one error names after the file, or nullptr for none
};

class SpriteMetaTest : public RenderTest, public ::testing::WithParamInterface<MetaCase> {};

// A valid sidecar is read whole; a damaged one gives one error naming the file and where in it the
// fault is, and the sprite keeps every default rather than half of what was written.
TEST_P(SpriteMetaTest, ReadsAValidSidecarAndFallsBackToDefaultsWithOneError) {
    const MetaCase& c = GetParam();
    auto image = tempDir() / "Art.svg";
    // The image itself is not created: ReadMeta works from the path alone and looks beside it for
    // the sidecar.
    if (c.json) WriteFile(SpriteRasterizer::MetaPathFor(image), c.json);
    LogCapture log;
    SpriteMeta meta = SpriteRasterizer::ReadMeta(image);
    EXPECT_FLOAT_EQ(meta.pixelsPerUnit, c.ppu);
    EXPECT_EQ(meta.pivot, c.pivot);
    EXPECT_EQ(meta.border, c.border);
    EXPECT_EQ(meta.filter, c.filter);
    EXPECT_EQ(log.Count(LogKind::Warning), 0) << log.Dump();
    if (!c.error) {
        EXPECT_EQ(log.Count(LogKind::Error), 0) << log.Dump();
        return;
    }
    auto errors = log.Messages(LogKind::Error);
    ASSERT_EQ(errors.size(), 1u) << log.Dump();
    // The message must hold the sidecar's full path, a colon and then the fault, so that an author
    // can go straight to the place.
    EXPECT_NE(errors[0].find(SpriteRasterizer::MetaPathFor(image).string() + ": " + c.error), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("using the defaults"), std::string::npos) << errors[0];
}

const Vector2 kCentre{0.5f, 0.5f};
const Vector4 kNoBorder{};
// Several damaged cases also hold a good value, to show that it is dropped with the rest:
// NegativePpu sets pivot x to 1 but the centre is expected, and NegativeBorder's left of 4 is
// expected as 0. WrongTypes has two faults and still gives one error, for pixelsPerUnit. A field
// left out of a valid sidecar is no fault: with only pivot y given, x stays 0.5.
INSTANTIATE_TEST_SUITE_P(
    Meta, SpriteMetaTest,
    ::testing::Values(
        MetaCase{"NoFile", nullptr, 100.f, kCentre, kNoBorder, TextureFilter::Bilinear, nullptr},
        MetaCase{"Full",
                 R"({"pixelsPerUnit": 64, "pivot": {"x": 0.1, "y": 0.9}, "filter": "Point",
                     "border": {"left": 1, "bottom": 2, "right": 3, "top": 4}})",
                 64.f, {0.1f, 0.9f}, {1, 2, 3, 4}, TextureFilter::Point, nullptr},
        MetaCase{"PartialKeepsOtherDefaults", R"({"pivot": {"y": 0}})", 100.f, {0.5f, 0.f}, kNoBorder,
                 TextureFilter::Bilinear, nullptr},
        MetaCase{"NotJson", "{oops", 100.f, kCentre, kNoBorder, TextureFilter::Bilinear, "not valid JSON"},
        MetaCase{"NegativePpu", R"({"pixelsPerUnit": -3, "pivot": {"x": 1}})", 100.f, kCentre, kNoBorder,
                 TextureFilter::Bilinear, "/pixelsPerUnit: pixels per unit must be more than 0"},
        MetaCase{"MisspeltKey", R"({"pixelPerUnit": 64})", 100.f, kCentre, kNoBorder, TextureFilter::Bilinear,
                 "unknown field \"pixelPerUnit\""},
        MetaCase{"WrongTypes", R"({"pixelsPerUnit": "big", "pivot": [0, 1]})", 100.f, kCentre, kNoBorder,
                 TextureFilter::Bilinear, "/pixelsPerUnit: expected a number"},
        MetaCase{"NegativeBorder", R"({"border": {"left": 4, "top": -1}})", 100.f, kCentre, kNoBorder,
                 TextureFilter::Bilinear, "/border/top: a border is 0 or more pixels"},
        MetaCase{"BadFilter", R"({"filter": "cubic", "pivot": {"x": 1}})", 100.f, kCentre, kNoBorder,
                 TextureFilter::Bilinear, "/filter: expected \"point\" or \"bilinear\""},
        MetaCase{"NotAnObject", "[1, 2]", 100.f, kCentre, kNoBorder, TextureFilter::Bilinear, "expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteMetaPath, SidecarIsTheWholeFileNamePlusMetaJson) {
    EXPECT_EQ(SpriteRasterizer::MetaPathFor("Art/Door.svg"), std::filesystem::path("Art/Door.svg.meta.json"));
}

}  // namespace
}  // namespace sk::test
