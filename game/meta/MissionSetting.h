#pragma once
#include <memory>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "game/meta/MissionConfig.h"

// The mission table ("Mission Setting"), in mission order.
class MissionSetting : public sk::SettingsAsset {
public:
    std::vector<std::shared_ptr<MissionConfig>> Missions;

    // Null when the table cannot be loaded.
    static MissionSetting* Instance();
    static void ResetForTests();

    MissionConfig* Get(int index) const;

    // A mission's Index is its saved key and its place in the table.
    void Validate(sk::ReadContext& ctx);

private:
    static inline std::shared_ptr<MissionSetting> s_instance;
};
