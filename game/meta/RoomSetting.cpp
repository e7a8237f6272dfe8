/*
 * Keeps the room's tables and answers questions about them by key: whether an item is a default
 * one, which config a hero has, whether the open items of a kind are owned. The two key maps are
 * filled from the lists at the first lookup and reused afterwards. Ownership is not kept here but
 * asked of RoomDataManager on each call. Validation runs once the fields are read and reports hero
 * data the room could not work with.
 */
#include "game/meta/RoomSetting.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/StaticResets.h"
#include "game/data/SettingsInstance.h"
#include "game/meta/RoomDataManager.h"

namespace {
// Being local to the function, the slot is built at the first call, so it does not depend on the
// order in which static objects are initialised.
SettingsInstance<RoomSetting>& Slot() {
    static SettingsInstance<RoomSetting> slot("Room Setting");
    return slot;
}
}  // namespace

RoomSetting* RoomSetting::Instance() { return Slot().Get(); }
void RoomSetting::ResetForTests() { Slot().Reset(); }

// The map holds raw pointers to items that DefaultItems owns, so the list must not change after
// the first call.
bool RoomSetting::CheckItemDefault(const std::string& key) {
    if (!defaultsBuilt_) {
        for (auto& item : DefaultItems)
            if (item) Dic_Default.insert_or_assign(item->Key(), item.get());
        defaultsBuilt_ = true;
    }
    return Dic_Default.count(key) > 0;
}

HeroConfig* RoomSetting::GetHeroConfig(const std::string& key) {
    if (!heroesBuilt_) {
        for (auto& hero : HeroConfigs)
            if (hero) Dic_Hero.insert_or_assign(hero->Key(), hero.get());
        heroesBuilt_ = true;
    }
    // Uses find, not operator[], so that asking for an unknown key does not add a null hero to the
    // map.
    auto it = Dic_Hero.find(key);
    return it == Dic_Hero.end() ? nullptr : it->second;
}

// A list that is empty, or holds just null and locked entries, gives true. Without a
// RoomDataManager the first open item gives false.
bool RoomSetting::OwnAllOpen(const Items& items) {
    RoomDataManager* data = RoomDataManager::Instance();
    for (auto& item : items) {
        if (!item || item->IsLocked()) continue;
        if (!(data && data->CheckItemOwn(item->Key()))) return false;
    }
    return true;
}

bool RoomSetting::CheckNormalItemOwnAll() const { return OwnAllOpen(NormalConfigs); }
bool RoomSetting::CheckRandomItemOwnAll() const { return OwnAllOpen(RandomConfigs); }

void RoomSetting::Validate(sk::ReadContext& ctx) {
    // A hero without levels has no model nor price: every reader of the room would index past it.
    auto check = [&ctx](const std::shared_ptr<HeroConfig>& hero, const std::string& where) {
        if (hero && hero->LevelUp.empty()) ctx.Error(where + ": hero \"" + hero->Key() + "\" has no LevelUp entries");
    };
    check(DefaultHero, "DefaultHero");
    // The index goes into the message: a third hero without levels is reported at "HeroConfigs/2".
    for (std::size_t i = 0; i < HeroConfigs.size(); ++i) check(HeroConfigs[i], "HeroConfigs/" + std::to_string(i));
    if (!DefaultHero) ctx.Error("DefaultHero is not set");
}

SK_REGISTER(RoomSetting) {
    sk::RegisterAsset<RoomSetting, sk::SettingsAsset>("RoomSetting")
        .Field("RoomAreas", &RoomSetting::RoomAreas)
        .Field("DefaultAreas", &RoomSetting::DefaultAreas)
        .Field("RandomConfigs", &RoomSetting::RandomConfigs)
        .Field("NormalConfigs", &RoomSetting::NormalConfigs)
        .Field("DefaultItems", &RoomSetting::DefaultItems)
        .Field("DefaultHero", &RoomSetting::DefaultHero)
        .Field("HeroConfigs", &RoomSetting::HeroConfigs)
        .AfterRead(&RoomSetting::Validate);
}

SK_REGISTER(RoomSettingStatics) {
    sk::StaticResets::Add([] { RoomSetting::ResetForTests(); });
}
