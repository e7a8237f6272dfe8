#pragma once
#include <string>

#include "game/data/LocalizationObject.h"

namespace UI::Localization {

// One text in the seven languages; its asset name is its key ("1005").
class LocalizatoinConfig : public LocalizationObject<std::string> {
public:
    std::string English;
    std::string Chinese;
    std::string ChineseTraditional;
    std::string Korean;
    std::string Japanese;
    std::string German;
    std::string Portuguese;

    LanguageId DefaultLanguage() const override { return LanguageId::English; }
    const TranslationMap& TranslationFieldMap() const override { return FieldMap(); }
    // Built once for the type from the members' language tags.
    static const TranslationMap& FieldMap();
};

}  // namespace UI::Localization
