/*
 * Hooks that forward a report call the tracking client first and then raise `reported` with the
 * same data as plain integers, so listeners hear of it once the client call has returned.
 * ApplyAnalyticsConsent only raises the event. The listeners are held in a static event, which a
 * static reset empties.
 */
#include "game/services/TrackingHooks.h"

#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"

namespace {
void Raise(TrackingHooks::Call call) { TrackingHooks::reported.Raise(call); }
}  // namespace

void TrackingHooks::TrackADS(const std::string& eventName, int actionID, int originID, ADS_FAILED failed) {
    QuillhollowHelper::TrackADS(eventName, actionID, originID, failed);
    Raise({"TrackADS", eventName, {actionID, originID, static_cast<int>(failed)}});
}

void TrackingHooks::SetAdsGameState() {
    QuillhollowHelper::SetAdsGameState();
    Raise({"SetAdsGameState", "", {}});
}

void TrackingHooks::Track(const std::string& eventName, std::vector<int> values) {
    // Builds the client's variants from copies of the integers, because values itself is moved
    // into the report afterwards.
    QuillhollowHelper::Params params(values.begin(), values.end());
    QuillhollowHelper::Track(eventName, params);
    Raise({"Track", eventName, std::move(values)});
}

void TrackingHooks::LevelEndFail() {
    QuillhollowHelper::LevelEnd(QuillhollowHelper::LevelEndType::Fail);
    Raise({"LevelEndFail", "", {}});
}

void TrackingHooks::LevelClose() {
    QuillhollowHelper::LevelClose();
    Raise({"LevelClose", "", {}});
}

void TrackingHooks::ApplyAnalyticsConsent(bool allowed) { Raise({"AnalyticsConsent", "", {allowed ? 1 : 0}}); }

SK_REGISTER(TrackingHooksStatics) {
    sk::StaticResets::Add([] { TrackingHooks::reported.Clear(); });
}
