/*
 * Turns window names into text and back by scanning one table expanded from SK_EUI_NAMES, so a new
 * window needs only a new row in that list.
 */
#include "game/ui/EUIName.h"

#include <utility>

namespace {
#define SK_EUI_NAME_ROW(name, number) std::pair<EUIName, std::string_view>{EUIName::name, #name},
constexpr std::pair<EUIName, std::string_view> kNames[] = {SK_EUI_NAMES(SK_EUI_NAME_ROW)};
#undef SK_EUI_NAME_ROW
}  // namespace

// The view points at a string literal and stays valid. A number outside the list, such as 1014
// cast to EUIName, gives an empty view.
std::string_view EUINameText(EUIName name) {
    for (auto& [n, text] : kNames)
        if (n == name) return text;
    return {};
}

// The match is exact and case-sensitive.
std::optional<EUIName> ParseEUIName(std::string_view text) {
    for (auto& [n, t] : kNames)
        if (t == text) return n;
    return std::nullopt;
}
