#pragma once
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "game/core/LanguageId.h"
#include "game/core/SettingReader.h"

namespace UI::Localization {

// A settings asset holding one value per language; English (or the type's default) is the fallback.
template <typename TValue>
class LocalizationObject : public sk::SettingsAsset {
public:
    using TranslationMap = std::map<LanguageId, TValue LocalizationObject::*>;

    virtual LanguageId DefaultLanguage() const = 0;
    virtual const TranslationMap& TranslationFieldMap() const = 0;

    // The members of T that hold a language's value, tagged with their language. A language tagged
    // twice is a mistake in the type's definition.
    template <typename T>
    static TranslationMap CreateTranslationFieldMap(std::initializer_list<std::pair<LanguageId, TValue T::*>> tagged) {
        TranslationMap map;
        for (auto& [language, member] : tagged)
            if (!map.emplace(language, static_cast<TValue LocalizationObject::*>(member)).second)
                throw std::logic_error("two members hold the same language");
        return map;
    }

    // The value for the interface language.
    TValue GetTranslation() const { return GetTranslation(MemberLanguage(InterfaceLanguage())); }

    TValue GetTranslation(LanguageId language) const {
        const TranslationMap& map = TranslationFieldMap();
        auto it = map.find(language);
        if (it == map.end()) it = map.find(DefaultLanguage());
        return it == map.end() ? TValue{} : this->*(it->second);
    }

    void SetTranslation(LanguageId language, TValue value) {
        const TranslationMap& map = TranslationFieldMap();
        if (auto it = map.find(language); it != map.end()) this->*(it->second) = std::move(value);
    }

    operator TValue() const { return GetTranslation(); }

    static LanguageId InterfaceLanguage() {
        SettingAsset* s = SettingReader::SettingsAsset();
        return s ? s->Language : LanguageId::English;
    }

    // Which language's member the interface language reads.
    static LanguageId MemberLanguage(LanguageId interfaceLanguage) {
        switch (interfaceLanguage) {
            case LanguageId::Chinese:
            case LanguageId::ChineseSimplified: return LanguageId::Chinese;
            case LanguageId::ChineseTraditional:
            case LanguageId::German:
            case LanguageId::Japanese:
            case LanguageId::Korean:
            case LanguageId::Portuguese: return interfaceLanguage;
            default: return LanguageId::English;
        }
    }
};

}  // namespace UI::Localization
