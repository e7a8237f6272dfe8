#pragma once
#include "engine/core/SettingsAsset.h"
#include "game/core/LanguageId.h"

// The developer's settings asset: the interface language, set once at start-up from the device and never stored.
class SettingAsset : public sk::SettingsAsset {
public:
    LanguageId Language = LanguageId::English;
};
