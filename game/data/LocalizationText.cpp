/*
 * Gives a text component the font and the translation for the interface language; RefreshText does
 * both, SetConfigToText the words alone.
 */
#include "game/data/LocalizationText.h"

#include "engine/core/FieldCodec.h"
#include "game/data/LocalizationSetting.h"

namespace UI::Localization {

void LocalizationText::RefreshText() {
    if (!m_Text) m_Text = GetComponent<sk::ui::Text>();
    if (!m_Text) return;
    if (LocalizationSetting* setting = LocalizationSetting::Instance()) {
        // Must run before nowFont is read below, because this call loads the font if none is held.
        sk::FontAsset* font = setting->LocalizationFont();
        if (font && m_Text->font.get() != font) m_Text->font = setting->nowFont;
    }
    SetConfigToText();
}

void LocalizationText::SetConfigToText() {
    // Without a config the text keeps what it already shows.
    if (m_Text && m_Localization) m_Text->text = m_Localization->GetTranslation();
}

}  // namespace UI::Localization

SK_REGISTER(LocalizationText) {
    using UI::Localization::LocalizationText;
    sk::RegisterComponent<LocalizationText, sk::Behaviour>("LocalizationText")
        .Field("m_Text", &LocalizationText::m_Text)
        .Field("m_Localization", &LocalizationText::m_Localization);
}
