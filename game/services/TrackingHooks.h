#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/services/QuillhollowHelper.h"

// Where the adverts, the consent windows and the consent changes hand their reports to the first
// publisher's tracking client. Every report of these services leaves through one function here, so
// the client is reached from one place; `reported` shows each call as it is made.
// The consent itself the client reads from the save model (QuillhollowHelper::InitGDPRState).
class TrackingHooks {
public:
    // Why an advert was not shown, as the tracking client names it.
    using ADS_FAILED = QuillhollowHelper::ADS_FAILED;

    struct Call {
        std::string name;  // "TrackADS", "SetAdsGameState", "Track", "LevelEndFail", "LevelClose", "AnalyticsConsent"
        std::string event;
        std::vector<int> values;
        bool operator==(const Call&) const = default;
    };
    static inline sk::Event<const Call&> reported;

    static void TrackADS(const std::string& eventName, int actionID, int originID, ADS_FAILED failed);
    static void SetAdsGameState();
    // A batched event with whole-number parameters ("gdpr").
    static void Track(const std::string& eventName, std::vector<int> values);
    // The level on screen ends as failed and is left (the consent reminder during a level).
    static void LevelEndFail();
    static void LevelClose();
    // The player's analytics answer now in force: refused means nothing more is sent and nothing
    // waiting is sent later. Called after every change of the stored answer and at each launch.
    static void ApplyAnalyticsConsent(bool allowed);
};
