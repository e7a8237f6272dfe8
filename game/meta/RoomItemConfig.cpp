/*
 * Decides whether a room item is still locked and checks an item's settings once they are read.
 */
#include "game/meta/RoomItemConfig.h"

#include "engine/core/FieldCodec.h"
#include "game/data/GameData.h"
#include "game/meta/RoomDataManager.h"

bool RoomItemConfig::IsLocked() const {
    // An UnlockLevel with Index 5 keeps the item locked while the player's level index is 5 or
    // less; 6 passes this rule.
    if (UnlockLevel && UnlockLevel->Index >= GameData::GetLevelIndex()) return true;
    if (UnlockRoomItem) {
        RoomDataManager* data = RoomDataManager::Instance();
        // Without a data manager ownership cannot be shown, so the item stays locked.
        if (!(data && data->CheckItemOwn(UnlockRoomItem->Key()))) return true;
    }
    if (ParentArea) return ParentArea->IsLocked();
    return false;
}

void RoomItemConfig::Validate(sk::ReadContext& ctx) {
    // An enum can hold a number that none of its names has, so the range is checked as an int.
    if (static_cast<int>(Type) < -1 || static_cast<int>(Type) > 3)
        ctx.Error("Type " + std::to_string(static_cast<int>(Type)) + " is not an item type (-1 to 3)");
    if (Price < 0) ctx.Error("Price " + std::to_string(Price) + " is below 0");
    if (UnlockRoomItem.get() == this) ctx.Error("UnlockRoomItem names the item itself: it could never open");
}

SK_REGISTER(RoomItemConfig) {
    sk::RegisterAsset<RoomItemConfig, sk::SettingsAsset>("RoomItemConfig")
        .Field("Index", &RoomItemConfig::Index)
        .Field("Title", &RoomItemConfig::Title)
        .Field("UnlockLevel", &RoomItemConfig::UnlockLevel)
        .Field("UnlockRoomItem", &RoomItemConfig::UnlockRoomItem)
        .Field("ParentArea", &RoomItemConfig::ParentArea)
        .Field("Type", &RoomItemConfig::Type)
        .Field("Price", &RoomItemConfig::Price)
        .AfterRead(&RoomItemConfig::Validate);
}
