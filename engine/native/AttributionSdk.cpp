/*
 * Keeps in memory what an attribution SDK would send. Events are recorded only between a
 * successful start and a reset, and only while enabled. Session parameters live apart from the
 * started state, so they may be filled beforehand and are copied into each event recorded later.
 */
#include "engine/native/AttributionSdk.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sk {

// Linear search keeps insertion order: putting "a", "b", then "a" again leaves "a" first with its
// new value.
void AttributionSdk::Put(Parameters& parameters, std::string key, std::string value) {
    auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == key; });
    if (it != parameters.end())
        it->second = std::move(value);
    else
        parameters.emplace_back(std::move(key), std::move(value));
}

void AttributionSdk::Event::AddCallbackParameter(std::string key, std::string value) {
    Put(callbackParameters, std::move(key), std::move(value));
}

bool AttributionSdk::Start(const Config& config) {
    // The token is a credential of the attribution account: never written to the log.
    if (config.appToken.empty()) {
        Log::Error("Attribution SDK: no app token; not started.");
        return false;
    }
    if (started_) {
        Log::Warning("Attribution SDK: already started.");
        return false;
    }
    config_ = config;
    started_ = true;
    return true;
}

void AttributionSdk::AddSessionCallbackParameter(std::string key, std::string value) {
    Put(session_, std::move(key), std::move(value));
}

void AttributionSdk::RemoveSessionCallbackParameter(std::string_view key) {
    std::erase_if(session_, [&](const auto& p) { return p.first == key; });
}

bool AttributionSdk::TrackEvent(const Event& event) {
    if (!started_ || !enabled_ || event.token.empty()) return false;
    // The session parameters are copied here, so adding or removing one later does not alter
    // events already recorded.
    tracked_.push_back(TrackedEvent{event.token, event.callbackParameters, session_});
    return true;
}

void AttributionSdk::Reset() {
    started_ = false;
    enabled_ = true;
    config_ = {};
    session_.clear();
    tracked_.clear();
}

}  // namespace sk
