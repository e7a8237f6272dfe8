#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "engine/render/FontAsset.h"
#include "game/data/LocalizatoinConfig.h"

// Every text of the game by key, and the font for the interface language ("Localization Setting").
class LocalizationSetting : public sk::SettingsAsset {
public:
    static inline const std::string LOCALIZATION_LOST = "Error-Localization Lost: ";

    std::string EnglishFont;
    std::string ChineseFont;
    std::shared_ptr<sk::FontAsset> nowFont;
    std::vector<std::shared_ptr<UI::Localization::LocalizatoinConfig>> m_Configs;
    std::map<std::string, std::shared_ptr<UI::Localization::LocalizatoinConfig>> Dic_Config;

    static LocalizationSetting* Instance();
    static void ResetForTests();

    // The text of `key` in the interface language; a missing key is logged and answered with itself.
    std::string GetString(const std::string& key);
    UI::Localization::LocalizatoinConfig* GetConfig(const std::string& txt) const;
    sk::FontAsset* LocalizationFont();
    void InitFont();
    bool IsUpdateFont() const;

    void OnLoaded() override;

    // The font's name the interface language asks for.
    std::string FontNameForLanguage() const;
};
