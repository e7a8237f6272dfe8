#pragma once
// GestureSaveData: the gesture templates saved by the template tool, one JSON text of a GesturePattern each.
#include <string>
#include <vector>

#include "game/levels/GesturePattern.h"

class GestureSaveData {
public:
    std::vector<std::string> Datas;

    // A registered record, as compact JSON text: {"Datas":["..",..]}; read as GesturePattern's text is.
    std::string ToJsonText() const;
    static bool FromJsonText(const std::string& text, GestureSaveData& out, std::string& error);
    // Every saved template, parsed; false, with the damaged one's index and fault in `error`, when one is
    // damaged.
    bool Patterns(std::vector<GesturePattern>& out, std::string& error) const;
};
