/*
 * Keeps the mission records in m_Data and writes the whole set to the store as JSON after a
 * change. Awake publishes the instance and loads the records. The queries look a record up by
 * index and fall back to Lock or a start time of 0 when there is none.
 */
#include "game/meta/MissionManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "game/core/TUtility.h"
#include "game/data/GameData.h"

void MissionManager::Awake() {
    s_instance = this;
    Load();
}

void MissionManager::Load() {
    m_Data = PlayerMissionData();
    const std::string text = GameData::GetMissionData();
    if (!text.empty()) {
        std::string error;
        if (sk::RecordFromJson(text, m_Data, error)) {
            // Find and Add work on the list and index rebuilt here; without this call the records
            // just read would stay out of their reach.
            m_Data.OnAfterDeserialize();
            return;
        }
        // Kept in the store until the first change: a later build may read what this one cannot.
        sk::Log::Error("MissionData cannot be read (" + error + "); starting from the first mission: " + text.substr(0, 200));
        // A failed read may have filled part of the data, so it is thrown away before mission 0 is
        // added.
        m_Data = PlayerMissionData();
        m_Data.Add(0);
        return;
    }
    m_Data.Add(0);
    Save();
}

void MissionManager::Save() {
    m_Data.OnBeforeSerialize();
    GameData::SetMissionData(sk::RecordToJson(m_Data));
}

void MissionManager::AddMission(int index) {
    if (m_Data.Add(index)) Save();
}

void MissionManager::StartMission(int index) {
    MissionData* d = m_Data.Find(index);
    if (!d) return;
    d->StartTime = TUtility::TimeStampNow();
    d->State = EMissionState::Doing;
    Save();
}

void MissionManager::SetMissionState(int index, EMissionState state) {
    MissionData* d = m_Data.Find(index);
    if (!d) return;
    d->State = state;
    Save();
}

EMissionState MissionManager::GetMissionState(int index) {
    MissionData* d = m_Data.Find(index);
    return d ? d->State : EMissionState::Lock;
}

std::int64_t MissionManager::GetMissionStartTime(int index) {
    MissionData* d = m_Data.Find(index);
    return d ? d->StartTime : 0;
}

// With Time 60 and a start at 1000, a Doing mission is due from 1060 on.
bool MissionManager::IsDue(const MissionConfig& config, std::int64_t now) {
    const EMissionState state = GetMissionState(config.Index);
    return state == EMissionState::Finish ||
           (state == EMissionState::Doing && now - GetMissionStartTime(config.Index) >= config.Time);
}

std::int64_t MissionManager::RemainingSeconds(const MissionConfig& config, std::int64_t now) {
    // The same mission asked at 1090 gives 60 + 1000 - 1090 = -30. The state is not looked at, so
    // the result has a meaning only for a started mission.
    return config.Time + GetMissionStartTime(config.Index) - now;
}

SK_REGISTER(MissionManager) { sk::RegisterComponent<MissionManager, sk::Behaviour>("MissionManager"); }
