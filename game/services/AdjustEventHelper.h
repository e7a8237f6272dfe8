#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

// Starts the mobile attribution SDK once the advert mediation is up, with the device id as a session
// parameter. It waits for the player's consent answer first where one is needed, and never starts for
// a player who refused analytics.
class AdjustEventHelper : public sk::Behaviour {
public:
    static inline std::string AppToken;
    static AdjustEventHelper* Instance() { return s_instance.get(); }

    static void Init(const std::string& iOSAppToken, const std::string& googlePlayAppToken);
    void sendAdjustEvent(const std::string& eventToken);
    void sendAdjustEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters);

    void Awake() override;

    // Seconds between two questions to the mediation SDK.
    static constexpr float kPollSeconds = 1.f;
    static void ResetForTests();

private:
    sk::Sequence StartUp();
    void StartSdk();
    static inline sk::Handle<AdjustEventHelper> s_instance;
};
