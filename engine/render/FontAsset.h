#pragma once
#include <string>

#include "engine/core/SettingsAsset.h"

namespace sk {

// A font by family name ("Resources/Font/<name>.json": {"type": "FontAsset", "family": "DejaVu Sans"}).
// Text drawn with it falls back to the system's fonts for characters the family lacks.
class FontAsset : public SettingsAsset {
public:
    std::string family = "DejaVu Sans";
};

}  // namespace sk
