#pragma once
#include <optional>
#include <string_view>

#include "engine/input/Input.h"

namespace sk {

// Key names as input scripts and logs write them: "Escape", "Return", "Alpha1", "F5", "UpArrow".
std::string_view KeyCodeName(KeyCode key);
// Case-insensitive; nullopt for a name that is no key ("None" included).
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace sk
