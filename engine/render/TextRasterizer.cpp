/*
 * Renders styled text to textures with Pango and Cairo and keeps the results in a
 * least-recently-used cache. Rasterize builds a key from the style and the text, and on a miss
 * goes through MakeLayout and Render, stores the image and evicts down to the budget. The list
 * owns the entries, newest first, while the index finds them by key; both and the byte count must
 * change together. Measure uses the same layout step but neither the cache nor a graphics device.
 */
#include "engine/render/TextRasterizer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/CairoImage.h"
#include "engine/render/GraphicsDevice.h"

namespace sk {
namespace {

// Writes the shortest text that reads back as the same float, so different values give different
// keys. The closing separator keeps neighbours apart: 1 then 23 cannot look like 12 then 3.
void AppendNumber(std::string& out, float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? end : buf);
    out.push_back('\x1f');
}

std::string ValidUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
    Log::Warning("TextRasterizer: text is not valid UTF-8; bad bytes are shown as replacement marks");
    // GLib returns a new string here, which is copied and must be released with g_free.
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

}  // namespace

// Places the image so that its layout box, not its painted pixels, is aligned in the box. The
// fractions share out the spare room: 100 wide around a layout of 40 moves it by 0, 30 or 60.
Rect TextImage::PlaceIn(const Rect& box, VerticalAlignment vertical) const {
    const float hf = alignment == TextAlignment::Left ? 0.f : alignment == TextAlignment::Center ? 0.5f : 1.f;
    const float vf = vertical == VerticalAlignment::Top ? 0.f : vertical == VerticalAlignment::Middle ? 0.5f : 1.f;
    const float left = box.x + std::round((box.width - layoutSize.x) * hf);
    const float top = box.yMax() - std::round((box.height - layoutSize.y) * vf);
    // The box's y runs up but the image's offset runs down, hence the subtraction. With the
    // layout's top at 35, offset -2 and height 24, the image spans 13 to 37.
    return {left + offset.x, top - offset.y - static_cast<float>(height), static_cast<float>(width),
            static_cast<float>(height)};
}

TextRasterizer::TextRasterizer() {
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Unhinted metrics keep a text's width the same at every size and position.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // The context keeps its own copy of the options, so ours can be destroyed right after.
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
}

TextRasterizer::~TextRasterizer() {
    Clear();
    if (context_) g_object_unref(context_);
    if (fontMap_) g_object_unref(fontMap_);
}

const char* TextRasterizer::FontFamilyFor(LanguageId language) {
    switch (language) {
        case LanguageId::Chinese:
        case LanguageId::ChineseSimplified:
        case LanguageId::ChineseTraditional:
        case LanguageId::Japanese:
        case LanguageId::Korean: return kCjkFont;
        default: return kLatinFont;
    }
}

// Chinese, Japanese and Korean share one font family and many code points, so this tag is what can
// select the regional glyph forms. Languages without a case are tagged as English.
const char* TextRasterizer::PangoLanguageFor(LanguageId language) {
    switch (language) {
        case LanguageId::Chinese:
        case LanguageId::ChineseSimplified: return "zh-cn";
        case LanguageId::ChineseTraditional: return "zh-tw";
        case LanguageId::Japanese: return "ja";
        case LanguageId::Korean: return "ko";
        case LanguageId::Russian: return "ru";
        case LanguageId::Ukrainian: return "uk";
        case LanguageId::German: return "de";
        case LanguageId::French: return "fr";
        case LanguageId::Spanish: return "es";
        case LanguageId::Portuguese: return "pt";
        case LanguageId::Italian: return "it";
        case LanguageId::Turkish: return "tr";
        case LanguageId::Vietnamese: return "vi";
        case LanguageId::Thai: return "th";
        case LanguageId::Arabic: return "ar";
        case LanguageId::Hebrew: return "he";
        case LanguageId::Greek: return "el";
        default: return "en";
    }
}

// Builds the layout that both drawing and measuring use, so their sizes agree. The caller owns the
// result and must release it with g_object_unref.
PangoLayout* TextRasterizer::MakeLayout(std::string_view text, const TextStyle& style) {
    PangoLayout* layout = pango_layout_new(context_);
    const std::string valid = ValidUtf8(text);
    pango_layout_set_text(layout, valid.data(), static_cast<int>(valid.size()));

    PangoFontDescription* font = pango_font_description_new();
    const std::string family = style.fontFamily.empty() ? FontFamilyFor(style.language) : style.fontFamily;
    pango_font_description_set_family(font, family.c_str());
    // Sizes are held to 1..1024, and a NaN or infinite size becomes 32.
    const float size = std::isfinite(style.fontSize) ? std::clamp(style.fontSize, 1.f, 1024.f) : 32.f;
    // An absolute size is in device units rather than points, so the result does not depend on a
    // screen resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    PangoAttrList* attributes = pango_attr_list_new();
    // The list takes ownership of the attribute, and the layout holds its own reference to the
    // list, so only our reference to the list is dropped below.
    pango_attr_list_insert(attributes,
                           pango_attr_language_new(pango_language_from_string(PangoLanguageFor(style.language))));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);

    if (style.wrapWidth > 0.f && std::isfinite(style.wrapWidth)) {
        pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        // Lines break between words, and inside a word only where it does not fit on a line by
        // itself. With no width set, lines end only at the text's own breaks.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, style.alignment == TextAlignment::Left     ? PANGO_ALIGN_LEFT
                                       : style.alignment == TextAlignment::Center ? PANGO_ALIGN_CENTER
                                                                                  : PANGO_ALIGN_RIGHT);
    if (style.lineSpacing > 0.f && style.lineSpacing != 1.f && std::isfinite(style.lineSpacing))
        pango_layout_set_line_spacing(layout, style.lineSpacing);
    return layout;
}

TextImage TextRasterizer::Render(PangoLayout* layout, const TextStyle& style) {
    TextImage image;
    image.alignment = style.alignment;
    PangoRectangle ink, logical;
    // The logical rectangle covers advances and line heights; the ink rectangle covers what is
    // actually painted, and may stick out of it.
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const bool wraps = style.wrapWidth > 0.f && std::isfinite(style.wrapWidth);
    // Wrapped text uses the full wrap width as its box, so a short centred or right-aligned line
    // keeps its place within it.
    const float boxX = wraps ? 0.f : static_cast<float>(logical.x);
    const float boxY = static_cast<float>(logical.y);
    const float boxW = wraps ? style.wrapWidth : static_cast<float>(logical.width);
    const float boxH = static_cast<float>(logical.height);
    float x0 = boxX, y0 = boxY, x1 = boxX + boxW, y1 = boxY + boxH;
    // Grows the image to hold overhanging glyphs; text of spaces alone has no ink. A logical box
    // from 0 to 40 with ink from -2 to 43 gives a width of 45 and an offset of -2.
    if (ink.width > 0 && ink.height > 0) {
        x0 = std::min(x0, static_cast<float>(ink.x));
        y0 = std::min(y0, static_cast<float>(ink.y));
        x1 = std::max(x1, static_cast<float>(ink.x + ink.width));
        y1 = std::max(y1, static_cast<float>(ink.y + ink.height));
    }
    x0 = std::floor(x0), y0 = std::floor(y0);
    int width = std::max(1, static_cast<int>(std::ceil(x1 - x0)));
    int height = std::max(1, static_cast<int>(std::ceil(y1 - y0)));
    // Needs a current graphics device; Rasterize checks for one before it gets here.
    const int maxSize = GraphicsDevice::current()->maxTextureSize();
    if (width > maxSize || height > maxSize) {
        Log::Warning("TextRasterizer: text of " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels is cut to the largest texture size");
        // The origin stays at the top left, so the right and bottom parts are what is lost.
        width = std::min(width, maxSize);
        height = std::min(height, maxSize);
    }

    CairoImage canvas(width, height);
    cairo_t* cr = canvas.context();
    // Moves the top-left corner of the combined box to pixel 0, 0; without it, ink at negative
    // positions would be cut off.
    cairo_translate(cr, -x0, -y0);
    cairo_set_source_rgba(cr, Mathf::Clamp01(style.color.r), Mathf::Clamp01(style.color.g),
                          Mathf::Clamp01(style.color.b), Mathf::Clamp01(style.color.a));
    pango_cairo_show_layout(cr, layout);
    std::vector<std::uint8_t> pixels = canvas.ToPremultipliedRgba();
    // Made at 1x1 only to have a texture object; the upload below brings the real size and the
    // pixels.
    image.texture = std::make_shared<Texture>(1, 1, TextureFilter::Bilinear);
    image.texture->UploadPremultiplied(width, height, pixels.data());
    image.width = width;
    image.height = height;
    image.layoutSize = {boxW, boxH};
    image.offset = {x0 - boxX, y0 - boxY};
    image.lineCount = pango_layout_get_line_count(layout);
    image.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);

    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // A line's end is reported as a null run. In a do-while loop, continue still evaluates the
        // condition, so the iterator moves on.
        if (!run || !run->item || !run->item->analysis.font) continue;
        PangoFontDescription* described = pango_font_describe(run->item->analysis.font);
        const char* family = pango_font_description_get_family(described);
        // The family name belongs to the description, so it is copied into the list before the
        // description is freed. Fallback fonts are listed too, each name once.
        if (family && std::find(image.fonts.begin(), image.fonts.end(), family) == image.fonts.end())
            image.fonts.emplace_back(family);
        pango_font_description_free(described);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return image;
}

TextImage TextRasterizer::Rasterize(std::string_view text, const TextStyle& style) {
    // Empty text gives an image with no texture and is never cached, so a cached entry always has
    // one.
    if (text.empty()) {
        TextImage empty;
        empty.alignment = style.alignment;
        return empty;
    }
    if (!GraphicsDevice::current()) {
        Log::Error("TextRasterizer: no graphics device to hold the text");
        return {};
    }
    // Whatever changes the pixels has to be part of this key, or two styles would share one image.
    std::string key;
    key.reserve(text.size() + 64);
    key += style.fontFamily.empty() ? FontFamilyFor(style.language) : style.fontFamily;
    key.push_back('\x1f');
    key += PangoLanguageFor(style.language);
    key.push_back('\x1f');
    AppendNumber(key, style.fontSize);
    const Color32 c = Color32::FromColor(style.color);
    // The channels are four raw bytes of fixed length, so they need no separator. Colours that
    // round to the same 8-bit values share an entry.
    for (std::uint8_t channel : {c.r, c.g, c.b, c.a}) key.push_back(static_cast<char>(channel));
    // Zero, negative and NaN widths all mean no wrapping and are folded into one key.
    AppendNumber(key, style.wrapWidth > 0.f ? style.wrapWidth : 0.f);
    AppendNumber(key, static_cast<float>(style.alignment));
    AppendNumber(key, style.lineSpacing);
    key.push_back(style.bold ? 'B' : '-');
    key.push_back(style.italic ? 'I' : '-');
    key.push_back('\x1f');
    // The text comes last, so it may hold any byte, separators included, without being confused
    // with a field.
    key.append(text);

    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the list node without invalidating its iterator, so the index stays
        // correct.
        lru_.splice(lru_.begin(), lru_, it->second);
        ++hits_;
        return it->second->image;
    }
    PangoLayout* layout = MakeLayout(text, style);
    TextImage image = Render(layout, style);
    g_object_unref(layout);
    ++rasterizations_;

    // The cast comes first so that the whole product is computed as size_t, at 4 bytes per pixel.
    Entry entry{key, image, static_cast<std::size_t>(image.width) * image.height * 4};
    bytes_ += entry.bytes;
    lru_.push_front(std::move(entry));
    // The entry must already be in the list, because the index stores an iterator to it.
    index_.emplace(lru_.front().key, lru_.begin());
    Evict();
    return image;
}

// Gives the size of the layout box, as Rasterize does in layoutSize, without any ink overhang.
// Each call lays the text out again.
Vector2 TextRasterizer::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty()) return {};
    PangoLayout* layout = MakeLayout(text, style);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    const bool wraps = style.wrapWidth > 0.f && std::isfinite(style.wrapWidth);
    return {wraps ? style.wrapWidth : static_cast<float>(logical.width), static_cast<float>(logical.height)};
}

void TextRasterizer::SetBudget(std::size_t maxEntries, std::size_t maxBytes) {
    // At least one entry is always allowed, and a smaller budget takes effect at once.
    maxEntries_ = std::max<std::size_t>(maxEntries, 1);
    maxBytes_ = maxBytes;
    Evict();
}

void TextRasterizer::Evict() {
    // The newest entry always stays, even when it alone is over the budget.
    while (lru_.size() > 1 && (lru_.size() > maxEntries_ || bytes_ > maxBytes_)) {
        bytes_ -= lru_.back().bytes;
        // The key is read from the entry itself, so the index must be cleaned before the entry is
        // removed.
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
}

void TextRasterizer::ReleaseUnused() {
    for (auto it = lru_.begin(); it != lru_.end();) {
        // A count of 1 means that only the cache holds the texture; every returned image shares
        // the same pointer and raises the count.
        if (it->image.texture.use_count() == 1) {
            bytes_ -= it->bytes;
            index_.erase(it->key);
            it = lru_.erase(it);
        } else {
            ++it;
        }
    }
}

// Images already handed out keep their textures alive through their own shared pointers.
void TextRasterizer::Clear() {
    index_.clear();
    lru_.clear();
    bytes_ = 0;
}

}  // namespace sk
