#pragma once
#include <string>

// One visiting hero of the room and its 0-based level.
struct VisitorData {
    std::string Key;
    int Level = 0;

    VisitorData() = default;
    VisitorData(std::string key, int level) : Key(std::move(key)), Level(level) {}
    void AddLevel(int add) { Level += add; }
};
