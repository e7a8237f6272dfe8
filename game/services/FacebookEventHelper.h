#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/native/NativeValue.h"

// Starts the social network's app-events SDK once the advert mediation is up, on the two store channels
// only, and logs level and rewarded-video events in the second publisher's vocabulary. Nothing is
// logged for an EU player who refused analytics, nor before such a player has answered.
class FacebookEventHelper : public sk::Behaviour {
public:
    static FacebookEventHelper* Instance() { return s_instance.get(); }
    bool IsKiteVersion = false;

    static void Init();
    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, std::map<std::string, sk::NativeValue> parameters);

    static void TrackLevelStart(int level, int score);
    static void TrackLevelRestart(int level, int score);
    static void TrackLevelComplete(int level, int score);
    static void TrackLevelFail(int level, int score);
    static void TrackAllLevelsComplete();
    static void TrackRewardedVideoStart(const std::string& placement, int level);
    static void TrackRewardedVideoEnd(const std::string& placement, int level);
    static void TrackRewardedVideoRewardReceived(const std::string& placement, int level);
    static void TrackRewardedVideoClick(const std::string& placement, int level);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    static constexpr float kPollSeconds = 1.f;
    static void ResetForTests() { s_instance.reset(); }

private:
    sk::Sequence StartUp();
    static void LevelEvent(const std::string& name, int level, int score);
    static void VideoEvent(const std::string& name, const std::string& placement, int level);
    static inline sk::Handle<FacebookEventHelper> s_instance;
};
