#include "game/services/TrackingHooks.h"

#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"

namespace {
void Raise(TrackingHooks::Call call) { TrackingHooks::reported.Raise(call); }
}  // namespace

void TrackingHooks::TrackADS(const std::string& eventName, int actionID, int originID, ADS_FAILED failed) {
    Raise({"TrackADS", eventName, {actionID, originID, static_cast<int>(failed)}});
}

void TrackingHooks::SetAdsGameState() { Raise({"SetAdsGameState", "", {}}); }

void TrackingHooks::Track(const std::string& eventName, std::vector<int> values) {
    Raise({"Track", eventName, std::move(values)});
}

void TrackingHooks::LevelEndFail() { Raise({"LevelEndFail", "", {}}); }

void TrackingHooks::LevelClose() { Raise({"LevelClose", "", {}}); }

void TrackingHooks::ApplyAnalyticsConsent(bool allowed) { Raise({"AnalyticsConsent", "", {allowed ? 1 : 0}}); }

SK_REGISTER(TrackingHooksStatics) {
    sk::StaticResets::Add([] { TrackingHooks::reported.Clear(); });
}
