/*
 * Decides whether an area is locked: without a hero it is open, and with one it stays locked until
 * the room data exists and lists that visitor.
 */
#include "game/meta/RoomAreaConfig.h"

#include "engine/core/FieldCodec.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomItemConfig.h"

bool RoomAreaConfig::IsLocked() const {
    if (!UnlockHero) return false;
    RoomDataManager* data = RoomDataManager::Instance();
    return !(data && data->CheckVisitorOwn(UnlockHero->Key()));
}

SK_REGISTER(RoomAreaConfig) {
    sk::RegisterAsset<RoomAreaConfig, sk::SettingsAsset>("RoomAreaConfig")
        .Field("Items", &RoomAreaConfig::Items)
        .Field("UnlockHero", &RoomAreaConfig::UnlockHero);
}
