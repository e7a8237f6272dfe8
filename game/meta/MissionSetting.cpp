/*
 * Loads the mission table on first use, shares it through a static, and checks the values that
 * were read. Each mission checks its own numbers, while the table checks that a mission's Index
 * equals its position. Get relies on that match, since it takes an index and uses it as a
 * position.
 */
#include "game/meta/MissionSetting.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"

MissionSetting* MissionSetting::Instance() {
    // Only a successful load is kept; after a failure the pointer is still null and the next call
    // tries again.
    if (!s_instance) s_instance = sk::Resources::Load<MissionSetting>("Mission Setting");
    return s_instance.get();
}

// Lets go of the cached table, so the next Instance call loads it anew.
void MissionSetting::ResetForTests() { s_instance.reset(); }

MissionConfig* MissionSetting::Get(int index) const {
    // The range is tested before the cast, as a negative index would turn into a huge unsigned
    // one. An index in range can still give null where the table has an empty slot.
    if (index < 0 || index >= static_cast<int>(Missions.size())) return nullptr;
    return Missions[static_cast<std::size_t>(index)].get();
}

void MissionConfig::Validate(sk::ReadContext& ctx) {
    if (Time < 1) ctx.Error("a mission runs for at least a second (Time " + std::to_string(Time) + ")");
    if (Reward < 0) ctx.Error("a mission's Reward cannot be negative");
    for (std::size_t i = 0; i < Hero.size(); ++i) {
        sk::ReadContext::PathScope item(ctx, "Hero/" + std::to_string(i));
        if (!Hero[i].Hero) continue;  // reported as a missing resource
        const int levels = static_cast<int>(Hero[i].Hero->LevelUp.size());
        // Levels count from 1, so a hero with 5 LevelUp entries accepts 1 to 5. With no entries
        // the range is empty and whatever Level is given is reported.
        if (Hero[i].Level < 1 || Hero[i].Level > levels)
            ctx.Error("required Level " + std::to_string(Hero[i].Level) + " is not one of the hero's levels 1 to " +
                      std::to_string(levels));
    }
}

void MissionSetting::Validate(sk::ReadContext& ctx) {
    sk::ReadContext::PathScope scope(ctx, "Missions");
    for (std::size_t i = 0; i < Missions.size(); ++i)
        if (Missions[i] && Missions[i]->Index != static_cast<int>(i)) {
            // A mission with Index 3 at position 2 is reported here: its progress would be saved
            // under 3, while Get(3) returns the row at position 3.
            sk::ReadContext::PathScope item(ctx, std::to_string(i));
            ctx.Error("mission at " + std::to_string(i) + " has Index " + std::to_string(Missions[i]->Index));
        }
}

SK_REGISTER(MissionSetting) {
    sk::RegisterRecord<MissionConfig::MissionHero>("MissionConfig.MissionHero")
        .Field("Hero", &MissionConfig::MissionHero::Hero)
        .Field("Level", &MissionConfig::MissionHero::Level);
    sk::RegisterAsset<MissionConfig, sk::SettingsAsset>("MissionConfig")
        .Field("Index", &MissionConfig::Index)
        .Field("Time", &MissionConfig::Time)
        .Field("Reward", &MissionConfig::Reward)
        .Field("Hero", &MissionConfig::Hero)
        .AfterRead(&MissionConfig::Validate);
    sk::RegisterAsset<MissionSetting, sk::SettingsAsset>("MissionSetting")
        .Field("Missions", &MissionSetting::Missions)
        .AfterRead(&MissionSetting::Validate);
    sk::StaticResets::Add([] { MissionSetting::ResetForTests(); });
}
