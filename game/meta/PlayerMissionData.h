#pragma once
#include <cstdint>
#include <map>
#include <vector>

enum class EMissionState { Lock = -1, Start = 0, Doing = 1, Finish = 2, Complete = 3 };

// One mission's saved state.
struct MissionData {
    int Index = 0;
    std::int64_t StartTime = 0;  // Unix seconds when started, 0 before
    EMissionState State = EMissionState::Start;
};

// The saved missions ("MissionData"): written as a list in the order missions were first added.
class PlayerMissionData {
public:
    std::vector<MissionData> List_Data;

    MissionData* Find(int index);
    // False when the index already has a record.
    bool Add(int index);
    void OnBeforeSerialize();
    void OnAfterDeserialize();

private:
    std::vector<MissionData> Dic_Data;  // insertion order
    std::map<int, std::size_t> slots_;
};
