/*
 * Chooses a picture by interface language when a component starts and puts it on a UI image or a
 * world sprite renderer. The language is read only in Start, so a later change of language does
 * not swap the picture through this code.
 */
#include "game/data/LocalizationSprite.h"

#include "engine/core/FieldCodec.h"
#include "game/data/LocalizatoinConfig.h"

namespace UI::Localization {

void LocalizationSprite::Start() {
    // A reference set in the data takes precedence; otherwise the component is looked up, and
    // without one nothing is done.
    if (!m_Image) m_Image = GetComponent<sk::ui::Image>();
    if (!m_Image) return;
    LanguageId l = LocalizatoinConfig::InterfaceLanguage();
    std::shared_ptr<sk::SpriteAsset> pick = m_EnglishSprite;
    if (l == LanguageId::Chinese || l == LanguageId::ChineseSimplified) pick = m_ChineseSprite;
    else if (l == LanguageId::ChineseTraditional) pick = m_ChineseTraditionalSprite;
    // Covers a Chinese picture left unset, so the English one is shown instead of an empty image.
    if (!pick) pick = m_EnglishSprite;
    m_Image->sprite = pick;
    // Must follow the assignment, since the native size is that of the sprite in use.
    if (m_IsSetNativeSize) m_Image->SetNativeSize();
}

void LocalizationSpriteRenderer::Start() {
    if (!m_Renderer) m_Renderer = GetComponent<sk::SpriteRenderer>();
    if (!m_Renderer) return;
    LanguageId l = LocalizatoinConfig::InterfaceLanguage();
    bool chinese = l == LanguageId::Chinese || l == LanguageId::ChineseSimplified || l == LanguageId::ChineseTraditional;
    // Traditional Chinese shares the Chinese picture here; there is no separate sprite for it as
    // in the UI version.
    m_Renderer->sprite = chinese ? m_ChineseSprite : m_EnglishSprite;
}

}  // namespace UI::Localization

SK_REGISTER(LocalizationSprite) {
    using namespace UI::Localization;
    sk::RegisterComponent<LocalizationSprite, sk::Behaviour>("LocalizationSprite")
        .Field("m_Image", &LocalizationSprite::m_Image)
        .Field("m_IsSetNativeSize", &LocalizationSprite::m_IsSetNativeSize)
        .Field("m_EnglishSprite", &LocalizationSprite::m_EnglishSprite)
        .Field("m_ChineseSprite", &LocalizationSprite::m_ChineseSprite)
        .Field("m_ChineseTraditionalSprite", &LocalizationSprite::m_ChineseTraditionalSprite);
    sk::RegisterComponent<LocalizationSpriteRenderer, sk::Behaviour>("LocalizationSpriteRenderer")
        .Field("m_Renderer", &LocalizationSpriteRenderer::m_Renderer)
        .Field("m_EnglishSprite", &LocalizationSpriteRenderer::m_EnglishSprite)
        .Field("m_ChineseSprite", &LocalizationSpriteRenderer::m_ChineseSprite);
}
