/*
 * Tests whole frames made of a scene, a dialog window and text, and then the screenshot matcher
 * itself. The fixture writes its art as SVG assets into the test's asset folder, and ShowWindow
 * adds an overlay pass that draws the window over whatever the camera shows in each later frame.
 * The pass reads its three strings through pointers, so a test can change the text between frames,
 * and the strings must live as long as frames are drawn. The language tests reuse the same window
 * over a plain background, while the matcher tests need no renderer and work in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScreenshotMatch.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/TextRasterizer.h"
#include "support/RenderWorld.h"
#include "support/TempDir.h"

namespace sk::test {
namespace {

// Flat art for the scene and the window.
constexpr const char* kSun =
    "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'><circle cx='80' cy='80' r='76' fill='#ffb703'/></svg>";
constexpr const char* kHill =
    "<svg xmlns='http://www.w3.org/2000/svg' width='900' height='400'>"
    "<path d='M0 400 L0 160 Q220 20 450 150 Q680 40 900 170 L900 400 Z' fill='#2a9d8f'/></svg>";
constexpr const char* kHouse =
    "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='240'>"
    "<rect x='30' y='100' width='180' height='140' fill='#e76f51'/><path d='M10 110 L120 20 L230 110 Z' fill='#264653'/>"
    "<rect x='95' y='160' width='50' height='80' fill='#6d3b2a'/></svg>";
constexpr const char* kStripes =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
    "<rect width='200' height='200' fill='#f1faee'/><rect y='0' width='200' height='40' fill='#457b9d'/>"
    "<rect y='80' width='200' height='40' fill='#457b9d'/><rect y='160' width='200' height='40' fill='#457b9d'/></svg>";
constexpr const char* kLens =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'><circle cx='100' cy='100' r='96' fill='#fff'/></svg>";
constexpr const char* kPanel =
    "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96'>"
    "<rect x='2' y='2' width='92' height='92' rx='28' fill='#fffaf0' stroke='#3d405b' stroke-width='4'/></svg>";
// The panel's corner arc ends 2 + 28 = 30 px from the edge, so a border of 32 keeps it whole in
// the corner slices. Of the 96 px, the middle 32 stretch. Change the radius and the border
// together.
constexpr const char* kPanelMeta = R"({"border": {"left": 32, "bottom": 32, "right": 32, "top": 32}})";
constexpr const char* kButton =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' height='64' rx='20' fill='#81b29a'/></svg>";
// The same rule as for the panel: the radius of 20 fits within the border of 24, which leaves 16
// of the 64 px to stretch.
constexpr const char* kButtonMeta = R"({"border": {"left": 24, "bottom": 24, "right": 24, "top": 24}})";

constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 6.4, "backgroundColor": "#a8dadc"}]},
  {"name": "Sun", "transform": {"position": [2.2, 4.4, 0]},
   "components": [{"type": "SpriteRenderer", "sprite": "Art/Sun", "sortingOrder": -10}]},
  {"name": "Hill", "transform": {"position": [0, -4.0, 0], "scale": [1, 1.6, 1]},
   "components": [{"type": "SpriteRenderer", "sprite": "Art/Hill"}]},
  {"name": "House", "transform": {"position": [-1.4, 1.2, 0]},
   "components": [{"type": "SpriteRenderer", "sprite": "Art/House", "sortingOrder": 5}]},
  {"name": "Flag", "transform": {"position": [1.9, 1.5, 0], "rotation": 12},
   "components": [{"type": "SpriteRenderer", "sprite": "Art/Stripes", "sortingOrder": 6, "maskInteraction": 1}]},
  {"name": "Lens", "transform": {"position": [2.1, 1.5, 0]},
   "components": [{"type": "SpriteMask", "sprite": "Art/Lens"}]}
]})";

// A 360x640 frame (half the reference size): the scene's camera shows 12.8 world units of height.
class ScreenshotTest : public RenderWorld {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        if (IsSkipped()) return;
        SetFrameSize(360, 640);
        WriteAsset("Resources/Art/Sun.svg", kSun);
        WriteAsset("Resources/Art/Hill.svg", kHill);
        WriteAsset("Resources/Art/House.svg", kHouse);
        WriteAsset("Resources/Art/Stripes.svg", kStripes);
        WriteAsset("Resources/Art/Lens.svg", kLens);
        WriteAsset("Resources/UI/Panel.svg", kPanel);
        WriteAsset("Resources/UI/Panel.svg.meta.json", kPanelMeta);
        WriteAsset("Resources/UI/Button.svg", kButton);
        WriteAsset("Resources/UI/Button.svg.meta.json", kButtonMeta);
        // Drops text that earlier tests have rasterized. A string still kept from before would not
        // be rasterized again, and the count of 3 in WindowOverAScene would come out lower.
        RenderSystem::text()->Clear();
    }
    void TearDown() override {
        // The pass points at strings that were local to the test body and are gone by now, so it
        // must be removed before another frame is drawn. A token of 0 means that no window was
        // shown.
        if (pass_) RenderSystem::RemovePass(pass_);
        RenderWorld::TearDown();
    }
    static void DrawText(Renderer2D& r, const std::string& text, const TextStyle& style, const Rect& box,
                         VerticalAlignment vertical = VerticalAlignment::Middle) {
        TextImage image = RenderSystem::text()->Rasterize(text, style);
        // Without a texture there is nothing to place, and the text is left out.
        if (image.texture) r.DrawQuad(image.texture.get(), {}, image.PlaceIn(box, vertical), Color::white());
    }
    // A dialog window in frame pixels, as a screen-space canvas draws it: a dimmed screen, a
    // sliced panel, a title, wrapped text and a button.
    void ShowWindow(LanguageId language, const std::string* title, const std::string* body, const std::string* button) {
        // Both sprites are loaded once, outside the pass, and the lambda keeps its own copies of
        // the handles. If one is missing, the assertion ends only this method, and no pass is
        // added.
        auto panel = Resources::Load<SpriteAsset>("UI/Panel");
        auto knob = Resources::Load<SpriteAsset>("UI/Button");
        ASSERT_TRUE(panel && knob);
        pass_ = RenderSystem::AddPass(RenderSystem::kOverlayPassOrder, [=](Renderer2D& r) {
            const float w = static_cast<float>(r.targetWidth()), h = static_cast<float>(r.targetHeight());
            r.Begin();
            // The projection maps one unit to one pixel with y growing upwards, which is why the
            // title hangs from yMax and the button is measured from the window's y.
            r.SetViewProjection(Renderer2D::Ortho(0.f, w, 0.f, h));
            r.DrawRect({}, {0.f, 0.f, w, h}, {0.f, 0.f, 0.f, 0.45f});
            // In a 360x640 frame the window covers x 30 to 330 and y 50 to 310. The title box is
            // then y 240 to 290, the body 130 to 230 and the button 70 to 120, so the three do not
            // overlap.
            const Rect window{30.f, 50.f, w - 60.f, 260.f};
            r.DrawSliced(panel->sprite(), {}, window, Color::white(), 1.f);
            TextStyle style;
            style.language = language;
            style.color = {0.24f, 0.25f, 0.36f, 1.f};
            style.fontSize = 26.f;
            style.bold = true;
            style.alignment = TextAlignment::Center;
            // 300 - 40 = 260 px, the width of the title and body boxes. TextInEachLanguage repeats
            // this number for its glyph check.
            style.wrapWidth = window.width - 40.f;
            DrawText(r, *title, style, {window.x + 20.f, window.yMax() - 70.f, window.width - 40.f, 50.f});
            style.fontSize = 18.f;
            style.bold = false;
            DrawText(r, *body, style, {window.x + 20.f, window.y + 80.f, window.width - 40.f, 100.f});
            const Rect knobRect{w / 2.f - 70.f, window.y + 20.f, 140.f, 50.f};
            r.DrawSliced(knob->sprite(), {}, knobRect, Color::white(), 1.f);
            style.color = Color::white();
            style.fontSize = 22.f;
            style.bold = true;
            DrawText(r, *button, style, knobRect);
            r.End();
        });
    }
    Image Shot() { return Frame(); }

    // Token of the overlay pass, 0 while there is none. It holds a single pass, so a test calls
    // ShowWindow once.
    EventToken pass_ = 0;
};

TEST_F(ScreenshotTest, WindowOverAScene) {
    // The rasterizer is the process's: its count goes on from the tests before this one.
    const int before = RenderSystem::text()->rasterizationCount();
    WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Meadow"]})");
    WriteAsset("Scenes/Meadow.json", kScene);
    // The list is read again after both files are written, so that LoadNow can find Meadow by its
    // name.
    SceneManager::ReloadSceneList();
    ASSERT_TRUE(SceneManager::LoadNow("Meadow"));
    std::string title = "The knot holds", body = "Pull the red rope to open the gate before the tide comes in.",
                button = "Try again";
    ShowWindow(LanguageId::English, &title, &body, &button);
    EXPECT_TRUE(MatchesScreenshot(Shot(), "window_over_scene"));
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();

    // Unchanged text is never rasterized again; a changed one once.
    TextRasterizer& text = *RenderSystem::text();
    const int rasterized = text.rasterizationCount();
    // One for the title, one for the body and one for the button, all made while the single frame
    // above was drawn.
    EXPECT_EQ(rasterized - before, 3);
    Frames(5);
    EXPECT_EQ(text.rasterizationCount(), rasterized);
    // The pass holds a pointer to this string, so the next frame draws the new words. Only the
    // title is new, hence one more rasterization over five frames, while the body and the button
    // are reused.
    title = "The knot slips";
    Frames(5);
    EXPECT_EQ(text.rasterizationCount(), rasterized + 1);
}

// One row of the language table. The name serves twice, as the suffix of the test's name and in
// the stored picture "text_<name>", so it must be unique and made of letters, digits or
// underscores.
struct LanguageCase {
    const char* name;
    LanguageId language;
    const char* title;
    const char* body;
    const char* button;
};

class ScreenshotLanguageTest : public ScreenshotTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ScreenshotLanguageTest, TextInEachLanguage) {
    const LanguageCase& c = GetParam();
    SetFrameSize(360, 640);
    MakeCamera({0.66f, 0.85f, 0.86f, 1.f});
    std::string title = c.title, body = c.body, button = c.button;
    ShowWindow(c.language, &title, &body, &button);
    // The crop below spans 320x280 from (20, 40): the window of 300x260 at (30, 50) with a margin
    // of 10 px on each side.
    Image frame = Shot();
    // Only the window matters here.
    EXPECT_TRUE(MatchesScreenshot(frame.Crop(20, 40, 320, 280), std::string("text_") + c.name));
    // Rasterizes the body once more with the style it has in the window, to count characters that
    // no font could supply. The picture alone would not tell, since a stored image may itself
    // contain placeholder boxes. Keep size, wrap width and language in step with ShowWindow.
    TextImage check = RenderSystem::text()->Rasterize(body, [&] {
        TextStyle s;
        s.language = c.language;
        s.fontSize = 18.f;
        s.alignment = TextAlignment::Center;
        s.wrapWidth = 260.f;
        s.color = {0.24f, 0.25f, 0.36f, 1.f};
        return s;
    }());
    EXPECT_EQ(check.unknownGlyphs, 0);
}

// The last argument names each test after its row, so a failure reads "english" and not an index.
INSTANTIATE_TEST_SUITE_P(
    Languages, ScreenshotLanguageTest,
    ::testing::Values(
        LanguageCase{"english", LanguageId::English, "The knot holds",
                     "Pull the red rope to open the gate before the tide comes in.", "Try again"},
        LanguageCase{"chinese", LanguageId::ChineseSimplified, "绳结很牢", "在潮水涨起来之前，拉动红色的绳子打开大门。",
                     "再试一次"},
        LanguageCase{"korean", LanguageId::Korean, "매듭이 단단해요", "물이 차오르기 전에 빨간 밧줄을 당겨 문을 여세요.",
                     "다시 하기"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// Goes through the matcher's outcomes: a match within the allowance, too many bad pixels, a
// different size and no stored image.
TEST(ScreenshotMatch, AMismatchKeepsThisRunsFrameNextToTheStoredOne) {
    TempDir dir;
    Image stored(40, 30, {0, 0, 255, 255});
    ASSERT_TRUE(stored.WritePng(dir / "blue.png"));
    Image close = stored;
    // 40 x 30 x 0.003 is 3.6, cut down to 3, so one bad pixel passes and four would not.
    close.SetPixel32(3, 3, {255, 0, 0, 255});  // one pixel in 1200 is allowed to be off
    EXPECT_TRUE(MatchesScreenshotIn(dir.path(), close, "blue"));
    EXPECT_FALSE(std::filesystem::exists(dir / "blue.actual.png"));

    // All 1200 pixels are off by 255 in red and blue, far beyond the allowance. The size is the
    // same, so the failure has to come from the pixel count, which the message check confirms.
    Image wrong(40, 30, {255, 0, 0, 255});
    ::testing::AssertionResult r = MatchesScreenshotIn(dir.path(), wrong, "blue");
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("pixels differ"), std::string::npos) << r.message();
    ASSERT_TRUE(std::filesystem::exists(dir / "blue.actual.png"));
    // Red proves that the saved file is this run's frame and not a copy of the blue one.
    EXPECT_EQ(Image::LoadPng(dir / "blue.actual.png")->GetPixel32(5, 5), (Color32{255, 0, 0, 255}));

    EXPECT_FALSE(MatchesScreenshotIn(dir.path(), Image(10, 10), "blue"));
    EXPECT_FALSE(MatchesScreenshotIn(dir.path(), wrong, "missing"));
    // The frame is saved even without a stored image, so it can be looked at before it is
    // accepted.
    EXPECT_TRUE(std::filesystem::exists(dir / "missing.actual.png"));
}

}  // namespace
}  // namespace sk::test
