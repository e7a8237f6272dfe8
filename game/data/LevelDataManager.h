/*
 * Declares the component that play statistics are read and changed through; the counting and
 * marking methods save by themselves, so their callers need no Save() of their own.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/data/PlayerLevelData.h"

// Per-level play statistics, kept as a JSON record in the save model.
class LevelDataManager : public sk::Behaviour {
public:
    static LevelDataManager* Instance() { return s_instance.get(); }
    // Null until Load() or the first call of Data(), so code that reads it directly must check it.
    std::unique_ptr<PlayerLevelData> m_Data;

    void Awake() override;

    void Load();
    void Save();
    void AddPlayTimes(int key);
    void AddReviveTimes(int key);
    void AddHintTimes(int key);
    void SetLevelClear(int key);
    int GetTotalTimes(int key);
    int GetFirstClearTimes(int key);
    int GetFirstClearReviveTimes(int key);
    int GetFirstClearHintTimes(int key);
    void AddBonusLevelPlayed(const std::string& key);
    bool GetBonusLevelPlayed(const std::string& key) const;

private:
    PlayerLevelData& Data();
    static inline sk::Handle<LevelDataManager> s_instance;
};
