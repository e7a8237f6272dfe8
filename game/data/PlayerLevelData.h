#pragma once
#include <map>
#include <string>
#include <vector>

// One level's statistics.
struct LevelData {
    int Key = 0;
    int TotalTimes = 0;
    int FirstClearTimes = 0;
    int FirstClearReviveTimes = 0;
    int FirstClearHintTimes = 0;
    bool IsClear = false;
};

// The saved statistics record ("LevelData"). The working map keeps the order keys were first added in,
// which is the order the list is written in.
class PlayerLevelData {
public:
    std::vector<LevelData> List_Data;
    std::vector<std::string> List_BonusLevel;

    LevelData* Find(int key);
    LevelData& Ensure(int key);
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    const std::vector<LevelData>& entries() const { return Dic_Data; }

private:
    std::vector<LevelData> Dic_Data;
    std::map<int, std::size_t> slots_;
};
