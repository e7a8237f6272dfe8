#pragma once
#include <memory>
#include <string>

#include "engine/core/LanguageId.h"
#include "engine/render/FontAsset.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextAnchor.h"

namespace sk::ui {

// A text in its rectangle: shaped, wrapped and aligned as asked, in its font or else the font of the
// interface language (which the game sets with SetLanguage). Best fit picks the largest font size
// between the two limits that lets the whole text fit the rectangle. Font sizes are canvas units;
// the text is rasterized at the screen's resolution.
class Text : public MaskableGraphic, public ILayoutElement {
public:
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    std::string text;
    std::shared_ptr<FontAsset> font;  // empty: the interface language's font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The interface language: picks the default font and how text is shaped. Texts follow a change
    // the next time they are drawn.
    static void SetLanguage(LanguageId language) { language_ = language; }
    static LanguageId language() { return language_; }

    // The font size used: fontSize, or the best fit's choice.
    int fontSizeUsed();
    float preferredWidth() const override;
    float preferredHeight() const override;
    const Texture* mainTexture() const override { return image_.texture.get(); }
    // What the last draw rasterized (lines, fonts used, glyphs missing).
    const TextImage& rasterized() const { return image_; }

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    bool ContentChanged(float pixelsPerUnit) override;

private:
    TextStyle StyleFor(float size, float wrapWidth) const;
    Vector2 Measure(float size, float wrapWidth) const;
    static TextRasterizer& Measurer();

    static inline LanguageId language_ = LanguageId::English;
    TextImage image_;
    float pixelsPerUnit_ = 1.f;
    struct Inputs {
        std::string text;
        std::string family;
        int size = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 1.f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        LanguageId language = LanguageId::English;
        float ppu = 0.f;
        Vector2 rectSize;
        bool operator==(const Inputs&) const = default;
    } inputs_;
    // Measurements are kept until something they depend on changes.
    mutable struct {
        Inputs key;
        bool valid = false;
        float width = 0.f, height = 0.f;
    } preferred_;
    struct {
        Inputs key;
        int min = 0, max = 0;
        bool valid = false;
        int size = 0;
    } bestFit_;
};

}  // namespace sk::ui
