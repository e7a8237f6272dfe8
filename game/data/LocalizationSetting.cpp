/*
 * Finds texts by key and holds the font for the interface language. After loading, OnLoaded
 * fetches the font and indexes the configs by asset name; GetString then looks only in that index,
 * while GetConfig searches the list by text. The font is kept until InitFont runs again, and
 * IsUpdateFont tells when the language asks for another.
 */
#include "game/data/LocalizationSetting.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"
#include "game/data/SettingsInstance.h"

namespace {
SettingsInstance<LocalizationSetting>& Slot() {
    static SettingsInstance<LocalizationSetting> slot("Localization Setting");
    return slot;
}
}  // namespace

LocalizationSetting* LocalizationSetting::Instance() { return Slot().Get(); }
void LocalizationSetting::ResetForTests() { Slot().Reset(); }

void LocalizationSetting::OnLoaded() {
    InitFont();
    // When two configs share a name, the later one replaces the earlier in the index.
    for (auto& config : m_Configs)
        if (config) Dic_Config[config->name()] = config;
}

std::string LocalizationSetting::GetString(const std::string& key) {
    auto it = Dic_Config.find(key);
    if (it != Dic_Config.end() && it->second) return it->second->GetTranslation();
    sk::Log::Error(LOCALIZATION_LOST + ": " + key);
    return key;
}

UI::Localization::LocalizatoinConfig* LocalizationSetting::GetConfig(const std::string& txt) const {
    // Compares whole texts in Chinese and English only; the first match in list order wins.
    for (auto& c : m_Configs)
        if (c && (c->Chinese == txt || c->English == txt)) return c.get();
    return nullptr;
}

std::string LocalizationSetting::FontNameForLanguage() const {
    LanguageId l = UI::Localization::LocalizatoinConfig::InterfaceLanguage();
    bool chinese = l == LanguageId::Chinese || l == LanguageId::ChineseSimplified || l == LanguageId::ChineseTraditional;
    return chinese ? ChineseFont : EnglishFont;
}

void LocalizationSetting::InitFont() { nowFont = sk::Resources::Load<sk::FontAsset>("Font/" + FontNameForLanguage()); }

sk::FontAsset* LocalizationSetting::LocalizationFont() {
    // Loads only when no font is held, so after a language change InitFont must be called to
    // replace the old one.
    if (!nowFont) InitFont();
    return nowFont.get();
}

bool LocalizationSetting::IsUpdateFont() const {
    // No font in use counts as one to update, rather than reading a name that is not there.
    return !nowFont || nowFont->name() != FontNameForLanguage();
}

SK_REGISTER(LocalizationSetting) {
    // nowFont and Dic_Config are left out because they are worked out at run time.
    sk::RegisterAsset<LocalizationSetting, sk::SettingsAsset>("LocalizationSetting")
        .Field("EnglishFont", &LocalizationSetting::EnglishFont)
        .Field("ChineseFont", &LocalizationSetting::ChineseFont)
        .Field("m_Configs", &LocalizationSetting::m_Configs);
}

SK_REGISTER(LocalizationSettingStatics) {
    sk::StaticResets::Add([] {
        LocalizationSetting::ResetForTests();
    });
}
