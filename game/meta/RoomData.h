#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/meta/VisitorData.h"

// The saved room record ("PlayerRoomData"): the items got, in order, and the visitors. The working map
// keeps the order visitors were first added in, which is the order the list is written in.
class RoomData {
public:
    std::vector<std::string> OwnItem;
    std::vector<VisitorData> List_Visitor;

    VisitorData* FindVisitor(const std::string& key);
    const VisitorData* FindVisitor(const std::string& key) const;
    void AddVisitor(const std::string& key, int level);
    const std::vector<VisitorData>& visitors() const { return Dic_Visitor; }

    void OnBeforeSerialize();
    void OnAfterDeserialize();

private:
    std::vector<VisitorData> Dic_Visitor;
    std::map<std::string, std::size_t> slots_;
};
