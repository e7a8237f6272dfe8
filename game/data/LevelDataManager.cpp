/*
 * Counts plays, revives and hints per level and writes the whole record back to GameData as JSON
 * after each change. Awake publishes the instance and loads the record; the other methods reach it
 * through Data(), except GetBonusLevelPlayed, which must not create one. The first-clear counters
 * run until SetLevelClear marks the level and then stay frozen.
 */
#include "game/data/LevelDataManager.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"

void LevelDataManager::Awake() {
    s_instance = this;
    Load();
}

void LevelDataManager::Load() {
    m_Data = std::make_unique<PlayerLevelData>();
    std::string text = GameData::GetLevelData();
    // No stored text is not an error: the empty record made above stays in use.
    if (text.empty()) return;
    if (!sk::RecordFromJson(text, *m_Data)) {
        // Unreadable statistics are replaced, not fatal; the damaged text is kept in the log.
        sk::Log::Error("LevelData cannot be read; starting a new record: " + text.substr(0, 200));
        // The failed read was given the old object to fill, so a new one drops whatever it may
        // have written there.
        m_Data = std::make_unique<PlayerLevelData>();
        return;
    }
    m_Data->OnAfterDeserialize();
}

PlayerLevelData& LevelDataManager::Data() {
    if (!m_Data) m_Data = std::make_unique<PlayerLevelData>();
    return *m_Data;
}

void LevelDataManager::Save() {
    // Must come before the JSON is made, so that the record can prepare its stored form.
    Data().OnBeforeSerialize();
    GameData::SetLevelData(sk::RecordToJson(Data()));
}

void LevelDataManager::AddPlayTimes(int key) {
    LevelData& d = Data().Ensure(key);
    d.TotalTimes += 1;
    // With three plays before the clear and two after it, TotalTimes is 5 and FirstClearTimes
    // stays 3.
    if (!d.IsClear) d.FirstClearTimes += 1;
    Save();
}

void LevelDataManager::AddReviveTimes(int key) {
    LevelData& d = Data().Ensure(key);
    if (d.IsClear) return;
    d.FirstClearReviveTimes += 1;
    Save();
}

void LevelDataManager::AddHintTimes(int key) {
    LevelData& d = Data().Ensure(key);
    if (d.IsClear) return;
    d.FirstClearHintTimes += 1;
    Save();
}

void LevelDataManager::SetLevelClear(int key) {
    LevelData* d = Data().Find(key);
    // A level without an entry is not marked, and a repeated win does not write the save again.
    if (!d || d->IsClear) return;
    d->IsClear = true;
    // Saved at once: a win must not wait for the next counter change to reach the store.
    Save();
}

int LevelDataManager::GetTotalTimes(int key) {
    LevelData* d = Data().Find(key);
    return d ? d->TotalTimes : 0;
}

int LevelDataManager::GetFirstClearTimes(int key) {
    LevelData* d = Data().Find(key);
    // Reads 0 until the level is cleared, even while the counter is already running; the revive
    // and hint getters do the same.
    return d && d->IsClear ? d->FirstClearTimes : 0;
}

int LevelDataManager::GetFirstClearReviveTimes(int key) {
    LevelData* d = Data().Find(key);
    return d && d->IsClear ? d->FirstClearReviveTimes : 0;
}

int LevelDataManager::GetFirstClearHintTimes(int key) {
    LevelData* d = Data().Find(key);
    return d && d->IsClear ? d->FirstClearHintTimes : 0;
}

void LevelDataManager::AddBonusLevelPlayed(const std::string& key) {
    auto& list = Data().List_BonusLevel;
    // Keeps each key once and skips the save when nothing changes.
    if (std::find(list.begin(), list.end(), key) != list.end()) return;
    list.push_back(key);
    Save();
}

bool LevelDataManager::GetBonusLevelPlayed(const std::string& key) const {
    if (!m_Data) return false;
    auto& list = m_Data->List_BonusLevel;
    return std::find(list.begin(), list.end(), key) != list.end();
}

SK_REGISTER(LevelDataManager) { sk::RegisterComponent<LevelDataManager, sk::Behaviour>("LevelDataManager"); }
