/*
 * Translates between LanguageId values, their English names and system locale strings. Names and
 * ids share one table in which the position is the numeric id, so naming an id is plain indexing
 * and parsing a name is a linear search. Locale strings take another path: their leading letters
 * are matched against a code table, with Chinese decided separately from the script or region that
 * follows.
 */
#include "engine/core/LanguageId.h"

#include <array>
#include <cctype>
#include <charconv>

namespace sk {
namespace {

// The order must match the numeric values of LanguageId, since an index is cast to the enum and
// back; English, for instance, is entry 10.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown"};

struct LocaleCode {
    std::string_view code;
    LanguageId id;
};
// Codes are lower case because the locale is lowercased first and then compared exactly. Several
// codes may share one id, as he and iw do. zh is absent since the code alone cannot choose between
// the two Chinese scripts.
constexpr LocaleCode kCodes[] = {
    {"af", LanguageId::Afrikaans}, {"ar", LanguageId::Arabic}, {"eu", LanguageId::Basque},
    {"be", LanguageId::Belarusian}, {"bg", LanguageId::Bulgarian}, {"ca", LanguageId::Catalan},
    {"cs", LanguageId::Czech}, {"da", LanguageId::Danish}, {"nl", LanguageId::Dutch},
    {"en", LanguageId::English}, {"et", LanguageId::Estonian}, {"fo", LanguageId::Faroese},
    {"fi", LanguageId::Finnish}, {"fr", LanguageId::French}, {"de", LanguageId::German},
    {"el", LanguageId::Greek}, {"he", LanguageId::Hebrew}, {"iw", LanguageId::Hebrew},
    {"hu", LanguageId::Hungarian}, {"is", LanguageId::Icelandic}, {"id", LanguageId::Indonesian},
    {"in", LanguageId::Indonesian}, {"it", LanguageId::Italian}, {"ja", LanguageId::Japanese},
    {"ko", LanguageId::Korean}, {"lv", LanguageId::Latvian}, {"lt", LanguageId::Lithuanian},
    {"no", LanguageId::Norwegian}, {"nb", LanguageId::Norwegian}, {"nn", LanguageId::Norwegian},
    {"pl", LanguageId::Polish}, {"pt", LanguageId::Portuguese}, {"ro", LanguageId::Romanian},
    {"ru", LanguageId::Russian}, {"sh", LanguageId::SerboCroatian}, {"sr", LanguageId::SerboCroatian},
    {"hr", LanguageId::SerboCroatian}, {"sk", LanguageId::Slovak}, {"sl", LanguageId::Slovenian},
    {"es", LanguageId::Spanish}, {"sv", LanguageId::Swedish}, {"th", LanguageId::Thai},
    {"tr", LanguageId::Turkish}, {"uk", LanguageId::Ukrainian}, {"vi", LanguageId::Vietnamese},
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char matter: std::tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view LanguageName(LanguageId id) {
    auto i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(kNames.size())) return "Unknown";
    return kNames[static_cast<std::size_t>(i)];
}

std::optional<LanguageId> ParseLanguageName(std::string_view text) {
    int number = 0;
    // A number counts only when it fills the whole text: "10" gives English, "43" is out of range
    // and gives nullopt, while "10x" goes on to the names and matches none. Empty text and numbers
    // too large for int also end in nullopt.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size()) {
        if (number >= 0 && number < static_cast<int>(kNames.size())) return static_cast<LanguageId>(number);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (EqualsNoCase(kNames[i], text)) return static_cast<LanguageId>(i);
    return std::nullopt;
}

LanguageId LanguageFromLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX") return LanguageId::English;
    std::string lang;
    std::size_t i = 0;
    // For "pt_BR.UTF-8" this leaves lang "pt" and rest "_br.utf-8". The whole run of letters is
    // taken, so "eng" does not match "en".
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    std::string rest(locale.substr(i));
    for (auto& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lang == "zh") {
        // zh_TW, zh_HK, zh_MO and zh-Hant give traditional; a bare zh or zh_CN gives simplified.
        bool traditional = rest.find("tw") != std::string::npos || rest.find("hk") != std::string::npos ||
                           rest.find("mo") != std::string::npos || rest.find("hant") != std::string::npos;
        return traditional ? LanguageId::ChineseTraditional : LanguageId::ChineseSimplified;
    }
    for (const auto& c : kCodes)
        if (c.code == lang) return c.id;
    return LanguageId::Unknown;
}

}  // namespace sk
