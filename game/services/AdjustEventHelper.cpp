/*
 * Creates one persistent object that brings up the attribution SDK and forwards events to it. Init
 * stores the app token and adds the component, whose Awake starts a sequence that polls until the
 * advert SDK is initialised and no consent answer is pending. Only then is the SDK either disabled
 * or configured and started, depending on the analytics setting at that moment.
 */
#include "game/services/AdjustEventHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/native/NativePlatform.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/services/QuillhollowHelper.h"
#include "game/sound/Common.h"


void AdjustEventHelper::Init(const std::string& iOSAppToken, const std::string& googlePlayAppToken) {
    (void)iOSAppToken;  // the Android build uses the second one
    // Stored before the instance check, so a second Init still replaces the token, which is read
    // only when the SDK starts.
    AppToken = googlePlayAppToken;
    if (s_instance) return;
    sk::SceneObject::Create("__ADJUST_EVENT_HELPER__")->AddComponent<AdjustEventHelper>();
}

void AdjustEventHelper::Awake() {
    // A second component leaves the first in charge and starts no sequence of its own.
    if (s_instance) return;
    s_instance = this;
    // The sequence may wait across scene changes, so the object must outlive the scene it was
    // created in.
    sk::SceneObject::DontDestroyOnLoad(sceneObject());
    StartSequence(StartUp());
}

sk::Sequence AdjustEventHelper::StartUp() {
    // Nothing identifying goes to the SDK before the player's answer is known.
    while (!Common::IsMaxSDKInitialized() || QuillhollowHelper::IsConsentPending()) co_await sk::WaitSeconds(kPollSeconds);
    StartSdk();
}

void AdjustEventHelper::StartSdk() {
    sk::AttributionSdk& sdk = sk::NativePlatform::Attribution();
    // Returns before the device id is handed over, so a player with analytics off sends none
    // through this path.
    if (!QuillhollowHelper::IsQuillhollowEnabled()) {
        sdk.SetEnabled(false);
        return;
    }
    // Added before Start, so that the parameter is in place when the session begins.
    sdk.AddSessionCallbackParameter("dunes_uid", NQUtils::GetDeviceUID());
    // Without a token there is no app to report to, and the SDK is not started.
    if (AppToken.empty()) return;
    sk::AttributionSdk::Config config;
    config.appToken = AppToken;
    config.environment = sk::AttributionSdk::Environment::Production;
    config.logLevel = sk::AttributionSdk::LogLevel::Suppress;
    config.allowSuppressLogLevel = true;
    config.sendInBackground = true;
    sdk.Start(config);
}

// The empty braces select the overload with parameters, so both forms build the event in one
// place.
void AdjustEventHelper::sendAdjustEvent(const std::string& eventToken) { sendAdjustEvent(eventToken, {}); }

void AdjustEventHelper::sendAdjustEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters) {
    sk::AttributionSdk::Event event;
    event.token = eventToken;
    for (const auto& [key, value] : parameters) event.AddCallbackParameter(key, value);
    sk::NativePlatform::Attribution().TrackEvent(event);
}

// Clears the token as well as the instance, so that one test's Init does not reach the next.
void AdjustEventHelper::ResetForTests() {
    s_instance.reset();
    AppToken.clear();
}

SK_REGISTER(AdjustEventHelper) {
    sk::RegisterComponent<AdjustEventHelper, sk::Behaviour>("AdjustEventHelper");
}

SK_REGISTER(AdjustEventHelperStatics) {
    sk::StaticResets::Add([] { AdjustEventHelper::ResetForTests(); });
}
