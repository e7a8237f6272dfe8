/*
 * Keeps the level records in a vector in first-added order, with a map from key to vector index
 * for lookups. Loading rebuilds both from the serialized list; changes made through Find or Ensure
 * reach that list only when OnBeforeSerialize copies the vector back.
 */
#include "game/data/PlayerLevelData.h"

#include "engine/core/FieldCodec.h"

LevelData* PlayerLevelData::Find(int key) {
    auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &Dic_Data[it->second];
}

LevelData& PlayerLevelData::Ensure(int key) {
    if (LevelData* d = Find(key)) return *d;
    // The index is taken before the push: with three records the new one gets slot 3. The push may
    // reallocate, which invalidates pointers and references handed out earlier.
    slots_[key] = Dic_Data.size();
    LevelData fresh;
    fresh.Key = key;
    Dic_Data.push_back(fresh);
    return Dic_Data.back();
}

void PlayerLevelData::OnBeforeSerialize() { List_Data = Dic_Data; }

void PlayerLevelData::OnAfterDeserialize() {
    Dic_Data.clear();
    slots_.clear();
    for (auto& d : List_Data) {
        if (LevelData* existing = Find(d.Key)) *existing = d;  // a later duplicate takes the first one's place
        else {
            slots_[d.Key] = Dic_Data.size();
            Dic_Data.push_back(d);
        }
    }
}

SK_REGISTER(PlayerLevelData) {
    sk::RegisterRecord<LevelData>("LevelData")
        .Field("Key", &LevelData::Key)
        .Field("TotalTimes", &LevelData::TotalTimes)
        .Field("FirstClearTimes", &LevelData::FirstClearTimes)
        .Field("FirstClearReviveTimes", &LevelData::FirstClearReviveTimes)
        .Field("FirstClearHintTimes", &LevelData::FirstClearHintTimes)
        .Field("IsClear", &LevelData::IsClear);
    sk::RegisterRecord<PlayerLevelData>("PlayerLevelData")
        .Field("List_Data", &PlayerLevelData::List_Data)
        .Field("List_BonusLevel", &PlayerLevelData::List_BonusLevel);
}
