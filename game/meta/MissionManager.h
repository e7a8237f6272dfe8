#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "game/meta/MissionConfig.h"
#include "game/meta/PlayerMissionData.h"

// The player's missions: one record per mission reached, each change written through at once.
// Missions run on the wall clock, so one started before the game closed can be due when it opens.
class MissionManager : public sk::Behaviour {
public:
    static MissionManager* Instance() { return s_instance.get(); }

    PlayerMissionData m_Data;

    void Awake() override;

    void Load();
    void Save();
    void AddMission(int index);
    void StartMission(int index);
    void SetMissionState(int index, EMissionState state);
    EMissionState GetMissionState(int index);
    std::int64_t GetMissionStartTime(int index);

    // Finish, or Doing for at least the mission's Time.
    bool IsDue(const MissionConfig& config, std::int64_t now);
    // Seconds left of a Doing mission (negative once overdue).
    std::int64_t RemainingSeconds(const MissionConfig& config, std::int64_t now);

    // Whether every hero the mission needs qualifies. Heroes are the room's visitors, which this build's
    // saved room does not hold yet: a mission that needs heroes cannot start before the room exists.
    static bool HeroesReady(const MissionConfig& config) { return config.Hero.empty(); }
    // A required hero qualifies when owned (visitor level 0 and up) at a level + 1 of at least `level`.
    static bool HeroQualifies(int visitorLevel, int level) { return visitorLevel >= 0 && visitorLevel + 1 >= level; }
    // The levels a video adds to an owned hero below `level`: exactly up to it.
    static int LevelsToLift(int visitorLevel, int level) {
        return visitorLevel >= 0 && visitorLevel + 1 < level ? level - visitorLevel - 1 : 0;
    }

private:
    static inline sk::Handle<MissionManager> s_instance;
};
