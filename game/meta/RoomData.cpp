/*
 * Stores owned items and visitors by key. Visitors sit in a vector, with slots_ giving the
 * position for a key; List_Visitor is the saved copy, filled before writing and read back into
 * both afterwards.
 */
#include "game/meta/RoomData.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"

VisitorData* RoomData::FindVisitor(const std::string& key) {
    auto it = slots_.find(key);
    // Points into the vector: adding a visitor with a new key can make it invalid.
    return it == slots_.end() ? nullptr : &Dic_Visitor[it->second];
}

const VisitorData* RoomData::FindVisitor(const std::string& key) const {
    auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &Dic_Visitor[it->second];
}

void RoomData::AddVisitor(const std::string& key, int level) {
    if (VisitorData* existing = FindVisitor(key)) {
        // The new level is taken even when it is lower, and the visitor keeps its place.
        existing->Level = level;
        return;
    }
    slots_[key] = Dic_Visitor.size();
    Dic_Visitor.emplace_back(key, level);
}

void RoomData::OnBeforeSerialize() { List_Visitor = Dic_Visitor; }

void RoomData::OnAfterDeserialize() {
    Dic_Visitor.clear();
    slots_.clear();
    for (auto& v : List_Visitor) AddVisitor(v.Key, v.Level);  // a later duplicate replaces the earlier one in place
    // The first occurrence of an item key stays: a, b, a becomes a, b.
    std::vector<std::string> unique;
    for (auto& key : OwnItem)
        if (std::find(unique.begin(), unique.end(), key) == unique.end()) unique.push_back(key);
    OwnItem = std::move(unique);
}

SK_REGISTER(RoomData) {
    sk::RegisterRecord<RoomData>("RoomData")
        .Field("OwnItem", &RoomData::OwnItem)
        .Field("List_Visitor", &RoomData::List_Visitor);
}
