/*
 * Measures text for layout and turns it into one textured quad for drawing. ContentChanged
 * compares the current inputs with those of the last change and records the pixel scale, which
 * OnPopulateMesh then uses to rasterize, so it has to come first. Both get the font size from
 * fontSizeUsed, which searches for the largest fitting size when best fit is on. That search and
 * the preferred sizes are cached with the inputs they came from.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {
namespace {

// Anchors count row by row through a grid of three columns: the remainder gives the column here,
// and the quotient gives the row in Vertical. Value 5 is column 2, row 1, so right and middle.
// Values outside the grid's rows fall back to the top.
TextAlignment Horizontal(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 1: return TextAlignment::Center;
        case 2: return TextAlignment::Right;
        default: return TextAlignment::Left;
    }
}

VerticalAlignment Vertical(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 1: return VerticalAlignment::Middle;
        case 2: return VerticalAlignment::Bottom;
        default: return VerticalAlignment::Top;
    }
}

}  // namespace

TextRasterizer& Text::Measurer() {
    if (TextRasterizer* r = RenderSystem::text()) return *r;
    // Layout needs sizes with drawing off too; Pango measures without a GL context.
    static TextRasterizer own;
    return own;
}

TextStyle Text::StyleFor(float size, float wrapWidth) const {
    TextStyle s;
    s.language = language_;
    s.fontFamily = font ? font->family : std::string();
    s.fontSize = size;
    // The text is rasterized in white and takes its colour from the quad in OnPopulateMesh, which
    // is why colour isn't among the compared inputs.
    s.color = Color::white();
    s.wrapWidth = wrapWidth;
    s.alignment = Horizontal(alignment);
    s.lineSpacing = lineSpacing > 0.f ? lineSpacing : 1.f;
    s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    return s;
}

Vector2 Text::Measure(float size, float wrapWidth) const {
    // Empty text or a size of zero or less measures as zero without reaching the rasterizer.
    if (text.empty() || size <= 0.f) return {};
    return Measurer().Measure(text, StyleFor(size, wrapWidth));
}

int Text::fontSizeUsed() {
    if (!resizeTextForBestFit) return fontSize;
    static const std::string kNoFamily;
    const std::string& family = font ? font->family : kNoFamily;
    RectTransform* rt = rectTransform();
    Vector2 box = rt ? rt->size() : Vector2{};
    // Keeps the range valid for any setting: a minimum of 40 with a maximum of 20 searches only
    // 20, and sizes below 1 are never tried.
    const int minSize = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    const int maxSize = std::max(minSize, resizeTextMaxSize);
    const Inputs& k = bestFit_.key;
    // Alignment and the authored font size aren't compared, since neither changes which size fits.
    if (bestFit_.valid && bestFit_.min == minSize && bestFit_.max == maxSize && k.text == text && k.family == family &&
        k.style == fontStyle && k.lineSpacing == lineSpacing && k.wrap == horizontalOverflow && k.language == language_ &&
        k.rectSize == box)
        return bestFit_.size;
    Inputs key{text, family, 0, fontStyle, lineSpacing, alignment, horizontalOverflow, language_, 0.f, box};
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? box.x : 0.f;
    // Wrapped text fits by its height; text on single lines by its width too.
    auto fits = [&](int size) {
        Vector2 m = Measure(static_cast<float>(size), wrap);
        return m.y <= box.y + 0.5f && (wrap > 0.f || m.x <= box.x + 0.5f);
    };
    // Binary search that relies on larger sizes needing more room. Between 10 and 40 with 22 as
    // the largest fit, it tries 25, 17, 21, 23 and 22, so five measurements replace up to
    // thirty-one. If nothing fits, the minimum size is returned.
    int best = minSize;
    for (int lo = minSize, hi = maxSize; lo <= hi;) {
        int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    bestFit_ = {key, minSize, maxSize, true, best};
    return best;
}

// Fills the cache for width and height together, so preferredHeight can call it just to refresh.
// The width is measured without wrapping, the height wrapped at the rect's present width. Only
// that width is part of the key: the rect's height affects neither result. The authored fontSize
// is used, not the best-fit one.
float Text::preferredWidth() const {
    static const std::string kNoFamily;
    const std::string& family = font ? font->family : kNoFamily;
    RectTransform* rt = rectTransform();
    const float width = rt ? rt->size().x : 0.f;
    const Inputs& k = preferred_.key;
    if (!preferred_.valid || k.text != text || k.family != family || k.size != fontSize || k.style != fontStyle ||
        k.lineSpacing != lineSpacing || k.wrap != horizontalOverflow || k.language != language_ || k.rectSize.x != width) {
        preferred_.key = {text, family, fontSize, fontStyle, lineSpacing, alignment, horizontalOverflow, language_, 0.f, {width, 0.f}};
        preferred_.valid = true;
        preferred_.width = Measure(static_cast<float>(fontSize), 0.f).x;
        float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? width : 0.f;
        preferred_.height = Measure(static_cast<float>(fontSize), wrap > 0.f ? wrap : 0.f).y;
    }
    return preferred_.width;
}

float Text::preferredHeight() const {
    preferredWidth();  // refreshes both for the current width
    return preferred_.height;
}

bool Text::ContentChanged(float pixelsPerUnit) {
    RectTransform* rt = rectTransform();
    // A scale of zero or less is replaced by 1 for drawing, while the comparison below uses the
    // number as passed, on both sides.
    pixelsPerUnit_ = pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
    static const std::string kNoFamily;
    const std::string& family = font ? font->family : kNoFamily;
    const int size = fontSizeUsed();
    const Vector2 box = rt ? rt->size() : Vector2{};
    // Compared in place: a frame where nothing changed copies no text.
    Inputs& in = inputs_;
    if (in.text == text && in.family == family && in.size == size && in.style == fontStyle &&
        in.lineSpacing == lineSpacing && in.alignment == alignment && in.wrap == horizontalOverflow &&
        in.language == language_ && in.ppu == pixelsPerUnit && in.rectSize == box)
        return false;
    inputs_ = {text, family, size, fontStyle, lineSpacing, alignment, horizontalOverflow, language_, pixelsPerUnit, box};
    return true;
}

void Text::OnPopulateMesh(Mesh& mesh) {
    RectTransform* rt = rectTransform();
    TextRasterizer* raster = RenderSystem::text();
    if (!rt || !raster || text.empty()) {
        // Drops the previous image, so nothing of an earlier text is kept when there is nothing to
        // draw.
        image_ = {};
        return;
    }
    // Text is rasterized at the scale it will be shown at, then the quad is divided back into rect
    // units. With s at 2, size 14 is drawn at 28 and a width of 100 wraps at 200, yet the quad
    // keeps its size in the layout. The clamp bounds the image size at extreme scales.
    const float s = std::clamp(pixelsPerUnit_, 0.05f, 8.f);
    Rect r = rt->rect();
    // Zero stands for no wrapping, so a wrapped text in a very narrow rect gets at least 1.
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1.f, r.width * s) : 0.f;
    image_ = raster->Rasterize(text, StyleFor(static_cast<float>(fontSizeUsed()) * s, wrap));
    if (!image_.texture) return;
    Rect box{r.x * s, r.y * s, r.width * s, r.height * s};
    Rect placed = image_.PlaceIn(box, Vertical(alignment));
    AddQuad(mesh, {placed.x / s, placed.y / s, placed.width / s, placed.height / s}, {0.f, 0.f, 1.f, 1.f}, color);
}

SK_REGISTER(Text) {
    RegisterComponent<Text, MaskableGraphic>("Text")
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace sk::ui
