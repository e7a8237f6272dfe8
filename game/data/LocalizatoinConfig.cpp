/*
 * Ties each language id to the string member that holds its text, and registers the same members
 * as the asset's fields. Lookup by language goes through the map and loading goes through the
 * registered names, so a language needs an entry in both.
 */
#include "game/data/LocalizatoinConfig.h"

#include "engine/core/FieldCodec.h"

namespace UI::Localization {

const LocalizatoinConfig::TranslationMap& LocalizatoinConfig::FieldMap() {
    // A function-local static is built on the first call, even when threads race for it, and the
    // returned reference stays valid until the program exits.
    static const TranslationMap map = CreateTranslationFieldMap<LocalizatoinConfig>({
        {LanguageId::English, &LocalizatoinConfig::English},
        {LanguageId::Chinese, &LocalizatoinConfig::Chinese},
        {LanguageId::ChineseTraditional, &LocalizatoinConfig::ChineseTraditional},
        {LanguageId::Korean, &LocalizatoinConfig::Korean},
        {LanguageId::Japanese, &LocalizatoinConfig::Japanese},
        {LanguageId::German, &LocalizatoinConfig::German},
        {LanguageId::Portuguese, &LocalizatoinConfig::Portuguese},
    });
    return map;
}

}  // namespace UI::Localization

SK_REGISTER(LocalizatoinConfig) {
    using UI::Localization::LocalizatoinConfig;
    sk::RegisterAsset<LocalizatoinConfig, sk::SettingsAsset>("LocalizatoinConfig")
        .Field("English", &LocalizatoinConfig::English)
        .Field("Chinese", &LocalizatoinConfig::Chinese)
        .Field("ChineseTraditional", &LocalizatoinConfig::ChineseTraditional)
        .Field("Korean", &LocalizatoinConfig::Korean)
        .Field("Japanese", &LocalizatoinConfig::Japanese)
        .Field("German", &LocalizatoinConfig::German)
        .Field("Portuguese", &LocalizatoinConfig::Portuguese);
}
