/*
 * Renders short strings through a text rasterizer and checks the fonts, line counts, sizes and
 * pixels that come back. The fixture builds a new rasterizer for each test, so its cache and
 * counters start empty and no result depends on test order. Two parameterized suites run one body
 * over a table of languages and a table of style changes. The other tests cover wrapping,
 * alignment, placement in a box, measuring and eviction, and they tell a cached answer from a new
 * one by texture pointers and the rasterization count.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/TextRasterizer.h"

namespace sk::test {
namespace {

class TextRasterizerTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the rasterizer would still be built. text_ then stays null, which the reset in TearDown
        // accepts.
        if (IsSkipped()) return;
        text_ = std::make_unique<TextRasterizer>();
    }
    void TearDown() override {
        // Reverse of the set-up order: the rasterizer goes while what the base fixture set up is
        // still there.
        text_.reset();
        RenderTest::TearDown();
    }
    static TextStyle Style(LanguageId language, float size = 32.f) {
        TextStyle s;
        s.language = language;
        s.fontSize = size;
        return s;
    }
    // Columns [first, last] holding any ink, or {-1, -1}.
    static std::pair<int, int> InkColumns(const Image& image) {
        // -1 means no ink yet. Columns run left to right, so first is set once and last is
        // overwritten by each inked column: ink in columns 3, 4 and 9 gives {3, 9}. Alpha above 0
        // is enough, so faint edges count.
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.GetPixel32(x, y).a > 0) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    // Counts pixels with alpha above 64, so faint edges do not pad the total; InkColumns takes
    // them in.
    static int InkPixels(const Image& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.GetPixel32(x, y).a > 64;
        return n;
    }
    std::unique_ptr<TextRasterizer> text_;
};

struct LanguageCase {
    const char* name;
    LanguageId language;
    const char* text;
    const char* font;
    // Characters, not bytes: the Russian word has 6 although UTF-8 stores it in 12. The width and
    // ink bounds scale with this number.
    int characters;
};

class TextLanguageTest : public TextRasterizerTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TextLanguageTest, RasterizesWithTheLanguagesFontAndNoMissingGlyphs) {
    const LanguageCase& c = GetParam();
    TextImage t = text_->Rasterize(c.text, Style(c.language, 32.f));
    // Fatal, because the checks below dereference the texture.
    ASSERT_NE(t.texture, nullptr);
    EXPECT_EQ(t.unknownGlyphs, 0);
    ASSERT_EQ(t.fonts.size(), 1u) << (t.fonts.empty() ? "" : t.fonts[0] + ", " + t.fonts.back());
    EXPECT_EQ(t.fonts[0], c.font);
    EXPECT_EQ(t.lineCount, 1);
    // One line of 32-pixel glyphs: 32..64 pixels high; each character 8..40 pixels wide.
    EXPECT_GE(t.height, 32);
    EXPECT_LE(t.height, 64);
    // For the 13 characters of the English row this allows 104 to 520 pixels, for a row of 5
    // characters 40 to 200.
    EXPECT_GE(t.width, 8 * c.characters);
    EXPECT_LE(t.width, 40 * c.characters);
    EXPECT_EQ(t.texture->width(), t.width);
    Image pixels = t.texture->ReadPixels();
    EXPECT_GT(InkPixels(pixels), 20 * c.characters);
    // White text: wherever there is ink it is white.
    Color32 sample{};
    // Only fully opaque pixels are sampled, since edge pixels have partial alpha. The search ends
    // after the first row that has one.
    for (int y = 0; y < pixels.height() && sample.a < 255; ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.GetPixel32(x, y).a == 255) sample = pixels.GetPixel32(x, y);
    EXPECT_EQ(sample, (Color32{255, 255, 255, 255}));
}

// The lambda makes the row's name the test's suffix, so a failure reads Korean instead of 3. Names
// must therefore be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextLanguageTest,
    ::testing::Values(LanguageCase{"English", LanguageId::English, "Hello, knots!", TextRasterizer::kLatinFont, 13},
                      LanguageCase{"Chinese", LanguageId::ChineseSimplified, "你好，世界", TextRasterizer::kCjkFont, 5},
                      LanguageCase{"Japanese", LanguageId::Japanese, "こんにちは", TextRasterizer::kCjkFont, 5},
                      LanguageCase{"Korean", LanguageId::Korean, "안녕하세요", TextRasterizer::kCjkFont, 5},
                      LanguageCase{"Russian", LanguageId::Russian, "Привет", TextRasterizer::kLatinFont, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRasterizerTest, LanguagesPickTheirFonts) {
    EXPECT_STREQ(TextRasterizer::FontFamilyFor(LanguageId::English), "DejaVu Sans");
    EXPECT_STREQ(TextRasterizer::FontFamilyFor(LanguageId::German), "DejaVu Sans");
    for (LanguageId id : {LanguageId::Chinese, LanguageId::ChineseSimplified, LanguageId::ChineseTraditional,
                          LanguageId::Japanese, LanguageId::Korean})
        EXPECT_STREQ(TextRasterizer::FontFamilyFor(id), "WenQuanYi Micro Hei") << LanguageName(id);
}

TEST_F(TextRasterizerTest, ChineseInTheLatinFontFallsBackPerGlyph) {
    // The language's font matters: with DejaVu Sans asked for, the CJK glyphs come from another font.
    TextStyle style = Style(LanguageId::English);
    TextImage t = text_->Rasterize("Hi 你好", style);
    EXPECT_EQ(t.unknownGlyphs, 0);
    // Fonts are expected in the order the text first needs them: the Latin letters lead, so their
    // font is at index 0. A glyph found in the fallback font does not count as unknown.
    ASSERT_EQ(t.fonts.size(), 2u);
    EXPECT_EQ(t.fonts[0], "DejaVu Sans");
    EXPECT_EQ(t.fonts[1], "WenQuanYi Micro Hei");
}

TEST_F(TextRasterizerTest, UnchangedTextIsNeverRasterizedAgain) {
    TextStyle style = Style(LanguageId::English);
    TextImage first = text_->Rasterize("Coins: 120", style);
    for (int i = 0; i < 10; ++i) {
        TextImage again = text_->Rasterize("Coins: 120", style);
        // Comparing pointers shows that the same texture is handed back, not an equal copy. The
        // first call is the one rasterization and the loop makes the ten hits.
        EXPECT_EQ(again.texture, first.texture);
    }
    EXPECT_EQ(text_->rasterizationCount(), 1);
    EXPECT_EQ(text_->cacheHits(), 10);
}

struct StyleChange {
    const char* name;
    // A plain function pointer, so the table's lambdas cannot capture anything.
    void (*change)(TextStyle&);
};

class TextCacheKeyTest : public TextRasterizerTest, public ::testing::WithParamInterface<StyleChange> {};

TEST_P(TextCacheKeyTest, AnythingThatChangesPixelsIsANewEntry) {
    TextStyle style = Style(LanguageId::English);
    TextImage a = text_->Rasterize("Play", style);
    // One field changes per row, so a second rasterization can only come from that field. The
    // style counts, not the visible result: line spacing makes a new entry even for this one-line
    // word.
    GetParam().change(style);
    TextImage b = text_->Rasterize("Play", style);
    EXPECT_NE(a.texture, b.texture);
    EXPECT_EQ(text_->rasterizationCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextCacheKeyTest,
    ::testing::Values(StyleChange{"Size", [](TextStyle& s) { s.fontSize = 33.f; }},
                      StyleChange{"Colour", [](TextStyle& s) { s.color = {1, 0, 0, 1}; }},
                      StyleChange{"Alpha", [](TextStyle& s) { s.color.a = 0.5f; }},
                      StyleChange{"Wrap", [](TextStyle& s) { s.wrapWidth = 300.f; }},
                      StyleChange{"Alignment", [](TextStyle& s) { s.alignment = TextAlignment::Right; }},
                      StyleChange{"Font", [](TextStyle& s) { s.fontFamily = "DejaVu Serif"; }},
                      StyleChange{"Language", [](TextStyle& s) { s.language = LanguageId::Korean; }},
                      StyleChange{"LineSpacing", [](TextStyle& s) { s.lineSpacing = 1.5f; }},
                      StyleChange{"Bold", [](TextStyle& s) { s.bold = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRasterizerTest, ColourIsRasterizedIn) {
    // At 48 pixels the strokes of the H are thick enough to hold fully covered pixels; the exact
    // match below would miss blended edge pixels.
    TextStyle style = Style(LanguageId::English, 48.f);
    style.color = {1.f, 0.f, 0.f, 1.f};
    Image pixels = text_->Rasterize("H", style).texture->ReadPixels();
    bool found = false;
    for (int y = 0; y < pixels.height() && !found; ++y)
        for (int x = 0; x < pixels.width() && !found; ++x)
            found = pixels.GetPixel32(x, y) == Color32{255, 0, 0, 255};
    EXPECT_TRUE(found);
}

TEST_F(TextRasterizerTest, WrapsAtTheWidthAndAlignsLinesInsideIt) {
    TextStyle style = Style(LanguageId::English, 24.f);
    style.wrapWidth = 200.f;
    const char* text = "The knot pulls tighter every time you tug at the wrong end";
    TextImage left = text_->Rasterize(text, style);
    EXPECT_GE(left.lineCount, 3);
    EXPECT_GE(left.width, 200);
    // The layout box is exactly the wrap width, while the image may be up to 6 pixels wider.
    EXPECT_LE(left.width, 206);
    EXPECT_FLOAT_EQ(left.layoutSize.x, 200.f);
    EXPECT_GE(left.layoutSize.y, 24.f * left.lineCount);

    style.alignment = TextAlignment::Right;
    // One word fits on a single line, so where its ink lies inside the 200-pixel box depends on
    // the alignment alone.
    TextImage right = text_->Rasterize("short", style);
    auto [first, last] = InkColumns(right.texture->ReadPixels());
    EXPECT_GT(first, 100) << "right-aligned ink starts in the right half";
    EXPECT_GE(last, 190);
    style.alignment = TextAlignment::Center;
    auto [cFirst, cLast] = InkColumns(text_->Rasterize("short", style).texture->ReadPixels());
    // The middle of the ink is compared with the middle of the box: ink from 70 to 132 gives 101,
    // which passes.
    EXPECT_NEAR((cFirst + cLast) / 2.0, 100.0, 6.0);
}

TEST_F(TextRasterizerTest, LineSpacingSpreadsTheLines) {
    TextStyle style = Style(LanguageId::English, 24.f);
    TextImage normal = text_->Rasterize("one\ntwo\nthree", style);
    style.lineSpacing = 2.f;
    TextImage wide = text_->Rasterize("one\ntwo\nthree", style);
    EXPECT_EQ(normal.lineCount, 3);
    // Doubling the spacing need not double the whole box, so more than 1.5 times the height is
    // enough.
    EXPECT_GT(wide.layoutSize.y, normal.layoutSize.y * 1.5f);
}

TEST_F(TextRasterizerTest, ChineseWrapsWithoutSpaces) {
    TextStyle style = Style(LanguageId::ChineseSimplified, 30.f);
    style.wrapWidth = 150.f;
    TextImage t = text_->Rasterize("这是一个没有空格的很长的句子需要换行", style);
    // 18 characters about 30 pixels wide fit five to a line of 150, which makes about four lines.
    EXPECT_GE(t.lineCount, 3);
    EXPECT_LE(t.width, 156);
}

TEST_F(TextRasterizerTest, PlacementAlignsTheTextInItsBox) {
    TextStyle style = Style(LanguageId::English, 20.f);
    style.alignment = TextAlignment::Center;
    TextImage t = text_->Rasterize("OK", style);
    // Spans x 100 to 400 and y 200 to 300 with y pointing up, so the top edge is 300.
    const Rect box{100.f, 200.f, 300.f, 100.f};
    struct Case {
        VerticalAlignment v;
        float layoutTop;
    };
    for (Case c : {Case{VerticalAlignment::Top, 300.f},
                   Case{VerticalAlignment::Middle, 300.f - std::round((100.f - t.layoutSize.y) / 2.f)},
                   Case{VerticalAlignment::Bottom, 200.f + t.layoutSize.y}}) {
        // PlaceIn returns the image's rectangle, which differs from the layout box by offset.
        // Margins are rounded to whole pixels: a layout 25 high in the middle leaves 37.5, rounded
        // to 38, so its top is at 262. The vertical case does not affect x, which follows the
        // style's centre alignment.
        Rect r = t.PlaceIn(box, c.v);
        EXPECT_FLOAT_EQ(r.width, static_cast<float>(t.width));
        EXPECT_FLOAT_EQ(r.height, static_cast<float>(t.height));
        EXPECT_FLOAT_EQ(r.yMax(), c.layoutTop - t.offset.y);
        EXPECT_FLOAT_EQ(r.x, 100.f + std::round((300.f - t.layoutSize.x) / 2.f) + t.offset.x);
    }
}

TEST_F(TextRasterizerTest, MeasureGivesTheLayoutBoxWithoutRasterizing) {
    TextStyle style = Style(LanguageId::English, 24.f);
    // Measured before anything is rasterized, so the size cannot come from a cached image.
    Vector2 size = text_->Measure("Measure me", style);
    EXPECT_EQ(text_->rasterizationCount(), 0);
    TextImage t = text_->Rasterize("Measure me", style);
    EXPECT_EQ(size, t.layoutSize);
}

TEST_F(TextRasterizerTest, LeastRecentlyUsedEntriesAreForgottenPastTheBudget) {
    // Two entries at most; the second limit is far too large to matter for single letters, so the
    // entry count decides what is dropped.
    text_->SetBudget(2, 64u << 20);
    TextStyle style = Style(LanguageId::English);
    TextImage kept = text_->Rasterize("a", style);
    text_->Rasterize("b", style);
    text_->Rasterize("a", style);  // a is now the most recent
    text_->Rasterize("c", style);  // b goes
    EXPECT_EQ(text_->cachedCount(), 2u);
    // a, b and c were rasterized once each; the second request for a was a hit.
    EXPECT_EQ(text_->rasterizationCount(), 3);
    EXPECT_EQ(text_->Rasterize("a", style).texture, kept.texture);
    // Rasterizing b again raises the count to 4, which proves that b was the entry dropped.
    text_->Rasterize("b", style);
    EXPECT_EQ(text_->rasterizationCount(), 4);
}

TEST_F(TextRasterizerTest, EmptyAndInvalidTextDoNotBreakAnything) {
    TextStyle style = Style(LanguageId::English);
    TextImage empty = text_->Rasterize("", style);
    EXPECT_EQ(empty.texture, nullptr);
    EXPECT_EQ(text_->rasterizationCount(), 0);

    LogCapture log;
    // The bytes ff and fe never occur in valid UTF-8. The text is still drawn, and the two bad
    // bytes give one warning between them.
    TextImage bad = text_->Rasterize(std::string("ok\xff\xfe ok"), style);
    EXPECT_NE(bad.texture, nullptr);
    EXPECT_EQ(log.Count(LogKind::Warning), 1);

    // A negative size must still produce a texture.
    style.fontSize = -5.f;
    EXPECT_NE(text_->Rasterize("tiny", style).texture, nullptr);
}

}  // namespace
}  // namespace sk::test
