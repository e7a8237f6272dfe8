/*
 * Loads the skin table that fits the game mode and finds skins in it by key. The shared instance
 * is loaded on demand and kept until Init or a reset replaces it. The key map is built from the
 * list at the first lookup, while index lookups walk the list itself.
 */
#include "game/meta/SkinSetting.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"
#include "game/data/GameData.h"

void SkinSetting::Init() {
    // Modes other than Mode_B share the plain table.
    const char* name = GameData::ABGameType == GameData::GameModeType::Mode_B ? "Skin Setting_B" : "Skin Setting";
    s_instance = sk::Resources::Load<SkinSetting>(name);
    if (!s_instance) {
        sk::Log::Error(std::string("skin table \"") + name + "\" is missing");
        // The instance stays null, so the next Instance() call tries to load again and logs again
        // on failure.
        return;
    }
    // Emptied so that the next lookup rebuilds the map from the Skins list as loaded.
    s_instance->Dic_Skin.clear();
}

SkinSetting* SkinSetting::Instance() {
    if (!s_instance) Init();
    return s_instance.get();
}

void SkinSetting::ResetForTests() { s_instance.reset(); }

// The pointers belong to Skins, so the list must not change once the map is built. Null means an
// unknown key.
SkinConfig* SkinSetting::GetSkinData(const std::string& key) {
    if (Dic_Skin.empty())
        for (auto& skin : Skins)
            // A repeated key keeps its first skin (the table check reports it).
            if (skin) Dic_Skin.try_emplace(skin->Key(), skin.get());
    auto it = Dic_Skin.find(key);
    return it == Dic_Skin.end() ? nullptr : it->second;
}

bool SkinSetting::CheckSkinFree(const std::string& key) {
    SkinConfig* skin = GetSkinData(key);
    return skin && skin->skinType == ESkinType::Free;
}

// Since 0 is also the first skin's index, the result alone does not show whether the key was
// found.
int SkinSetting::GetSkinIndex(const std::string& key) const {
    for (std::size_t i = 0; i < Skins.size(); ++i)
        if (Skins[i] && Skins[i]->Key() == key) return static_cast<int>(i);
    return 0;
}

void SkinSetting::Validate(sk::ReadContext& ctx) {
    sk::ReadContext::PathScope scope(ctx, "Skins");
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < Skins.size(); ++i) {
        if (!Skins[i]) continue;  // reported as a missing resource
        // try_emplace keeps the first index: a key at 1 and 4 is reported at Skins/4 as first
        // listed at 1.
        auto [it, added] = seen.try_emplace(Skins[i]->Key(), i);
        if (!added) {
            sk::ReadContext::PathScope item(ctx, std::to_string(i));
            ctx.Error("skin \"" + Skins[i]->Key() + "\" is listed twice (first at " + std::to_string(it->second) + ")");
        }
    }
}

SK_REGISTER(SkinSetting) {
    sk::RegisterAsset<SkinSetting, sk::SettingsAsset>("SkinSetting")
        .Field("DefaultSkin", &SkinSetting::DefaultSkin)
        .Field("Skins", &SkinSetting::Skins)
        .AfterRead(&SkinSetting::Validate);
    sk::StaticResets::Add([] { SkinSetting::ResetForTests(); });
}
