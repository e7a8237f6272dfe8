/*
 * Ties SettingAsset to the shared reader template, supplying only the asset's name in resources.
 */
#pragma once
#include <string>

#include "game/core/ISettingsAssetReader.h"
#include "game/core/SettingAsset.h"

class SettingReader : public ORVEX::ISettingsAssetReader<SettingReader, SettingAsset> {
public:
    std::string SettingsAssetNameInResources() const override { return "SettingAsset"; }
};
