/*
 * Sends level and rewarded-video events to the social app-events SDK, but only on two store
 * channels. Awake reads the channel and starts a sequence that waits for the ads SDK before
 * initialising this one. The static Track calls build their parameters in LevelEvent or VideoEvent
 * and end in TrackEvent, which drops an event unless the SDK is running and tracking is allowed.
 * Dropped events are not queued, so whatever happens before start-up completes is not sent later.
 */
#include "game/services/FacebookEventHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/native/NativePlatform.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/services/KiteEvent.h"
#include "game/services/QuillhollowHelper.h"
#include "game/sound/Common.h"

namespace {
// Both conditions are needed: with the feature enabled but the consent question still open,
// nothing is sent.
bool Tracked() {
    return QuillhollowHelper::IsQuillhollowEnabled() && !QuillhollowHelper::IsConsentPending();
}
}  // namespace

void FacebookEventHelper::Init() {
    if (s_instance) return;
    sk::SceneObject::Create("__FACEBOOK_EVENT_HELPER__")->AddComponent<FacebookEventHelper>();
}

void FacebookEventHelper::Awake() {
    // The first component to wake becomes the instance. A later one returns here, before it can
    // replace the instance or start a second start-up sequence.
    if (s_instance) return;
    s_instance = this;
    sk::SceneObject::DontDestroyOnLoad(sceneObject());
    const std::string channel = NQUtils::GetChannelName();
    // On any other channel the flag is false, so the SDK is never initialised from here and the
    // Track calls return early.
    IsKiteVersion = channel == "APP_STORE" || channel == "GOOGLE_PLAY";
    if (IsKiteVersion) StartSequence(StartUp());
}

// Polls with no time limit, so if the ads SDK never initialises, this SDK is not started either.
// An SDK that is already initialised ends the sequence without a second Init.
sk::Sequence FacebookEventHelper::StartUp() {
    while (!Common::IsMaxSDKInitialized()) co_await sk::WaitSeconds(kPollSeconds);
    sk::SocialEventsSdk& sdk = sk::NativePlatform::SocialEvents();
    if (sdk.IsInitialized()) co_return;
    // The callback captures nothing and fetches the SDK again, so it does not depend on this
    // component still existing. Being called does not mean success, hence the second IsInitialized
    // test.
    sdk.Init([] {
        sk::SocialEventsSdk& s = sk::NativePlatform::SocialEvents();
        if (s.IsInitialized()) {
            sk::Log::Info("FacebookEventHelper: the app-events SDK is initialised");
            s.ActivateApp();
        } else {
            sk::Log::Warning("FacebookEventHelper: the app-events SDK failed to initialise");
        }
    });
}

void FacebookEventHelper::OnApplicationPause(bool paused) {
    if (paused && IsKiteVersion && sk::NativePlatform::SocialEvents().IsInitialized()) sk::NativePlatform::SocialEvents().ActivateApp();
}

void FacebookEventHelper::TrackEvent(const std::string& eventName) { TrackEvent(eventName, {}); }

// The parameters are taken by value because the configuration version is added to them here; it
// overwrites a caller's entry under the same key.
void FacebookEventHelper::TrackEvent(const std::string& eventName, std::map<std::string, sk::NativeValue> parameters) {
    sk::SocialEventsSdk& sdk = sk::NativePlatform::SocialEvents();
    if (!IsKiteVersion || !sdk.IsInitialized()) {
        sk::Log::Info("FacebookEventHelper: " + eventName + " not logged, the app-events SDK is not running");
        return;
    }
    // Comes after the SDK test, so an event held back by consent leaves no log line, while one
    // lost to a stopped SDK does.
    if (!Tracked()) return;
    parameters["confversion"] = QuillhollowHelper::GetConfVersion();
    sdk.LogAppEvent(eventName, std::nullopt, std::move(parameters));
}

// A negative score means there is none to report, while zero is a real score. Level 7 with score 0
// sends the level as "7" and the rank as "0"; with score -1 it sends the level alone. Numbers
// travel as text.
void FacebookEventHelper::LevelEvent(const std::string& name, int level, int score) {
    FacebookEventHelper* self = Instance();
    if (!self || !self->IsKiteVersion) return;
    std::map<std::string, sk::NativeValue> p{{KiteEvent::Param::Level, std::to_string(level)}};
    if (score >= 0) p[KiteEvent::Param::Rank] = std::to_string(score);
    self->TrackEvent(name, std::move(p));
}

// The placement is passed through unchanged, and unlike the score in LevelEvent, the level is sent
// whatever its value.
void FacebookEventHelper::VideoEvent(const std::string& name, const std::string& placement, int level) {
    FacebookEventHelper* self = Instance();
    if (!self || !self->IsKiteVersion) return;
    self->TrackEvent(name, {{KiteEvent::Param::Placement, placement}, {KiteEvent::Param::Level, std::to_string(level)}});
}

void FacebookEventHelper::TrackLevelStart(int level, int score) { LevelEvent(KiteEvent::Name::LevelStart, level, score); }
void FacebookEventHelper::TrackLevelRestart(int level, int score) { LevelEvent(KiteEvent::Name::LevelRestart, level, score); }
void FacebookEventHelper::TrackLevelComplete(int level, int score) { LevelEvent(KiteEvent::Name::LevelComplete, level, score); }
void FacebookEventHelper::TrackLevelFail(int level, int score) { LevelEvent(KiteEvent::Name::LevelFail, level, score); }
void FacebookEventHelper::TrackAllLevelsComplete() {
    FacebookEventHelper* self = Instance();
    if (self && self->IsKiteVersion) self->TrackEvent(KiteEvent::Name::AllLevelsComplete);
}
void FacebookEventHelper::TrackRewardedVideoStart(const std::string& placement, int level) {
    VideoEvent(KiteEvent::Name::RewardedVideoStart, placement, level);
}
void FacebookEventHelper::TrackRewardedVideoEnd(const std::string& placement, int level) {
    VideoEvent(KiteEvent::Name::RewardedVideoEnd, placement, level);
}
void FacebookEventHelper::TrackRewardedVideoRewardReceived(const std::string& placement, int level) {
    VideoEvent(KiteEvent::Name::RewardedVideoRewardReceived, placement, level);
}
void FacebookEventHelper::TrackRewardedVideoClick(const std::string& placement, int level) {
    VideoEvent(KiteEvent::Name::RewardedVideoClick, placement, level);
}

SK_REGISTER(FacebookEventHelper) {
    sk::RegisterComponent<FacebookEventHelper, sk::Behaviour>("FacebookEventHelper");
}

SK_REGISTER(FacebookEventHelperStatics) {
    sk::StaticResets::Add([] { FacebookEventHelper::ResetForTests(); });
}
