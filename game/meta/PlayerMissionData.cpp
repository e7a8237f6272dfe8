/*
 * Keeps the records in a vector for their order and a map from Index to position for lookup.
 * List_Data is the saved form: filled from the vector before writing, and turned back into vector
 * and map after reading.
 */
#include "game/meta/PlayerMissionData.h"

#include "engine/core/FieldCodec.h"

MissionData* PlayerMissionData::Find(int index) {
    auto it = slots_.find(index);
    // The pointer leads into the vector, so adding another mission can leave it dangling.
    return it == slots_.end() ? nullptr : &Dic_Data[it->second];
}

bool PlayerMissionData::Add(int index) {
    if (Find(index)) return false;
    // The size before the push is the new record's position.
    slots_[index] = Dic_Data.size();
    Dic_Data.push_back({index, 0, EMissionState::Start});
    return true;
}

void PlayerMissionData::OnBeforeSerialize() { List_Data = Dic_Data; }

void PlayerMissionData::OnAfterDeserialize() {
    Dic_Data.clear();
    slots_.clear();
    for (const MissionData& d : List_Data) {
        // A later record of the same mission replaces the earlier one in its place.
        if (MissionData* known = Find(d.Index)) {
            *known = d;
            continue;
        }
        slots_[d.Index] = Dic_Data.size();
        Dic_Data.push_back(d);
    }
}

SK_REGISTER(PlayerMissionData) {
    sk::RegisterRecord<MissionData>("MissionData")
        .Field("Index", &MissionData::Index)
        .Field("StartTime", &MissionData::StartTime)
        .Field("State", &MissionData::State);
    sk::RegisterRecord<PlayerMissionData>("PlayerMissionData").Field("List_Data", &PlayerMissionData::List_Data);
}
