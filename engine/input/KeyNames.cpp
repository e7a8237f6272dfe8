/*
 * Maps key codes to names and back through one table, so a name that KeyCodeName gives for a real
 * key parses back to the same code.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <cctype>

namespace sk {
namespace {

// The position in the table is the code's numeric value, so the names must stay in the order of
// the KeyCode enumerators; a new key needs its name at the matching place.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",   "Escape", "Menu",   "Return", "Space",  "Backspace", "Tab",       "Alpha0",   "Alpha1",
    "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7",    "Alpha8",    "Alpha9",   "F1",
    "F2",     "F3",     "F4",     "F5",     "F6",     "F7",        "F8",        "F9",       "F10",
    "F11",    "F12",    "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "P", "Q",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    // Starts at 1 to pass over "None".
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace sk
