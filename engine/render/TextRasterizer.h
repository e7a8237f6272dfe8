#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/LanguageId.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace sk {

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextStyle {
    LanguageId language = LanguageId::English;  // picks the font and the shaping language
    std::string fontFamily;                     // empty: the language's font
    float fontSize = 32.f;                      // pixels
    Color color = Color::white();
    float wrapWidth = 0.f;                      // pixels; 0 keeps each line whole
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.f;                    // times the font's own line distance
    bool bold = false;
    bool italic = false;
};

// A rasterized text. The texture covers the text's ink and its layout box; `offset` is where the
// texture's top-left corner lies relative to the layout box's top-left (x right, y down, pixels).
struct TextImage {
    std::shared_ptr<Texture> texture;   // null for empty text
    int width = 0, height = 0;          // texture pixels
    Vector2 layoutSize;                 // the layout box: wrap width (or widest line) x all lines
    Vector2 offset;
    int lineCount = 0;
    int unknownGlyphs = 0;              // glyphs no font had (drawn as boxes)
    std::vector<std::string> fonts;     // families that actually drew it, in order of use
    TextAlignment alignment = TextAlignment::Left;

    // Where to draw the texture for a text box `box` (y up, same pixel units as the text), aligned
    // horizontally as rasterized and vertically as asked. Whole pixels relative to the box.
    Rect PlaceIn(const Rect& box, VerticalAlignment vertical) const;
};

// Shapes, wraps and rasterizes text through Pango into textures, cached by text and everything that
// changes its pixels, so unchanged text is never rasterized twice. Least recently used entries are
// forgotten past a budget (a caller still holding one keeps it alive).
// For text whose colour animates, rasterize it white and tint it when drawing.
class TextRasterizer {
public:
    static constexpr const char* kLatinFont = "DejaVu Sans";
    static constexpr const char* kCjkFont = "WenQuanYi Micro Hei";

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    TextImage Rasterize(std::string_view text, const TextStyle& style);
    // The layout box size, without rasterizing.
    Vector2 Measure(std::string_view text, const TextStyle& style);

    static const char* FontFamilyFor(LanguageId language);
    static const char* PangoLanguageFor(LanguageId language);

    int rasterizationCount() const { return rasterizations_; }
    int cacheHits() const { return hits_; }
    std::size_t cachedCount() const { return lru_.size(); }
    void SetBudget(std::size_t maxEntries, std::size_t maxBytes);
    void Clear();
    // Forgets the texts nobody else holds (what the screens left behind keeps no texture alive).
    void ReleaseUnused();
    std::size_t cachedBytes() const { return bytes_; }

private:
    struct Entry {
        std::string key;
        TextImage image;
        std::size_t bytes = 0;
    };
    PangoLayout* MakeLayout(std::string_view text, const TextStyle& style);
    TextImage Render(PangoLayout* layout, const TextStyle& style);
    void Evict();

    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
    // Texts that are shown stay alive through their graphics; the cache only spares rasterizing a
    // text shown again, so it keeps a screen's worth, not every number a counter ever showed.
    std::size_t maxEntries_ = 256;
    std::size_t maxBytes_ = 8u << 20;
    int rasterizations_ = 0;
    int hits_ = 0;
};

}  // namespace sk
