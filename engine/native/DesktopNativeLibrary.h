#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/native/DesktopNativeSettings.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeMessageQueue.h"

namespace sk {

// The developer's Android library as a test device answers it: the three bridge calls by action id,
// with the answers of DesktopNativeSettings: the device's questions answered as a test phone would,
// adverts simulated by their callback messages after short delays (the banner by its visibility and
// size), the consent kept as the game sets it (adverts personalised only with consent), local
// reminders planned into a file of the data folder, the confirm-quit dialog and the share sheet
// answered, and everything else accepted and answered empty (or not at all).
// Callbacks reach "_OVLibraryVela_" as "Native_Callback" messages "tag#$#value#$#action"; pause and
// resume of the application reach it as the background and foreground notices.
class DesktopNativeLibrary : public NativeClass {
public:
    static constexpr const char* kClassName = "nq.utils.OVLibraryAndroidVela";
    static constexpr const char* kCallVoid = "android_callaction_void";
    static constexpr const char* kCallRetString = "android_callaction_retstring";
    static constexpr const char* kCallVoidCallback = "android_callaction_void_callback";
    static constexpr const char* kCallbackObject = "_OVLibraryVela_";
    static constexpr const char* kCallbackMethod = "Native_Callback";
    static constexpr const char* kBackgroundMethod = "ApplicationDidEnterBackground";
    static constexpr const char* kForegroundMethod = "ApplicationWillEnterForeground";
    static constexpr std::string_view kCallbackSeparator = "#$#";
    // Where fetched remote configuration values are left in the key-value store.
    static inline const std::string kRemoteConfigPrefix = "rmtcfg_";
    static constexpr const char* kRemoteConfigInitedKey = "rmtcfg_inited";

    // Unscaled seconds from the request to each simulated notice.
    static constexpr double kQuitAnswerDelay = 0.0;
    static constexpr double kVideoStartDelay = 0.2;
    static constexpr double kVideoRewardDelay = 1.0;
    static constexpr double kVideoCloseDelay = 1.2;
    static constexpr double kInterstitialStartDelay = 0.2;
    static constexpr double kInterstitialStopDelay = 1.0;

    static constexpr double kShareAnswerDelay = 0.2;

    // The action ids this stand-in acts on or answers; every other id is accepted and answered empty.
    enum Action : int {
        kActionAlbumPath = 5,
        kActionSharePhoto = 8,
        kActionShowAds = 12,
        kActionHideAds = 13,
        kActionConfirmQuit = 16,
        kActionVersionName = 18,
        kActionDeviceModel = 26,
        kActionShowChartboost = 31,
        kActionDeviceType = 33,
        kActionAdsVisible = 36,
        kActionClearNotifications = 49,
        kActionAddNotification = 50,
        kActionDeviceOrientation = 38,
        kActionTemporaryPath = 40,
        kActionShowAdsFullScreen = 42,
        kActionPlayVideo = 51,
        kActionIsVideoReady = 52,
        kActionVideoReward = 53,
        kActionVideoStart = 54,
        kActionVideoStop = 55,
        kActionAdsReallyVisible = 57,
        kActionNetworkAvailable = 64,
        kActionPackageName = 73,
        kActionStoreName = 78,
        kActionMoreGamesEnabled = 79,
        kActionOfferwallReady = 93,
        kActionAdsRealSize = 102,
        kActionWifiAvailable = 104,
        kActionAdvertisingId = 105,
        kActionOsFullName = 106,
        kActionVendorId = 112,
        kActionSystemLanguage = 113,
        kActionInterstitialReady = 118,
        kActionInterstitialStart = 119,
        kActionInterstitialStop = 120,
        kActionInterstitialFail = 121,
        kActionChannelName = 126,
        kActionSetGdprConsent = 132,
        kActionLocaleCountryCode = 134,
        kActionNativeAdRuleVersion = 136,
        kActionGdprConsent = 138,
        kActionLaunchedWithGameCenter = 152,
        kActionShareResult = 999,
        kActionStartBanner = 7010,
        kActionMaxSdkInited = 7050,
    };

    DesktopNativeLibrary(DesktopNativeSettings settings, NativeMessageQueue& queue);
    ~DesktopNativeLibrary() override;
    DesktopNativeLibrary(const DesktopNativeLibrary&) = delete;
    DesktopNativeLibrary& operator=(const DesktopNativeLibrary&) = delete;

    NativeValue CallStatic(const std::string& method, const NativeArgs& args) override;

    // May be changed while installed (tests, debug switches).
    DesktopNativeSettings& settings() { return settings_; }

    // "tag#$#value#$#action"; '#' is dropped from the value so the message keeps its three fields.
    static std::string FormatCallback(int tag, std::string_view value, int action);
    // The consent answer: "11" consent, "10" no consent, "00" not initialised.
    static const char* ConsentAnswer(DesktopNativeSettings::Consent consent);
    // The country of a POSIX locale text ("en_US.UTF-8" gives "US"); empty when it names none.
    static std::string CountryOfLocale(std::string_view locale);

    // The banner was started or shown and not hidden since.
    bool bannerShowing() const { return bannerShowing_; }

    // Every advert put on screen, in order, and whether the consent in force let it be personalised.
    struct ShownAdvert {
        std::string kind;  // "banner", "interstitial", "rewardedVideo"
        bool personalised = false;
    };
    const std::vector<ShownAdvert>& advertsShown() const { return advertsShown_; }

    // The reminders planned and not cleared, one request text "text|seconds|clear|sound" a line.
    static constexpr const char* kNotificationPlanFile = "local_notifications.txt";
    static std::filesystem::path NotificationPlanPath();

private:
    void CallVoid(int action, const std::string& param);
    std::string CallRetString(int action, const std::string& param);
    void PlayRewardedVideo(const std::string& lockKey);
    void ShowInterstitial();
    void PostCallback(int tag, std::string_view value, int action, double delay);
    void Shown(const char* kind);
    static void PlanNotification(const std::string& request);
    static void ClearNotifications();

    DesktopNativeSettings settings_;
    NativeMessageQueue& queue_;
    // A video or interstitial is on screen from its request until its closing notice is due; requests
    // meanwhile are ignored. A clock set back (a cleared queue) ends it.
    struct Showing {
        double from = 0.0;
        double until = -1.0;
        bool Covers(double now) const { return now >= from && now < until; }
    };
    bool bannerShowing_ = false;
    std::vector<ShownAdvert> advertsShown_;
    Showing videoBusy_;
    Showing interstitialBusy_;
    EventToken pauseToken_ = 0;
};

}  // namespace sk
