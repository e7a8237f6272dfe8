#pragma once
// NQUtils: the static facade of the native bridge and the shared utilities. One class, implemented in
// NQUtils*.cpp files by topic (bridge, action wrappers, click and time helpers, geometry).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

class NQUtils {
public:
    // ---- Native bridge: calls and callbacks ----
    using OnActionCallbackDelegate = std::function<void(int callbackTag, std::string callbackValue)>;
    using RewardVideoCallbackDelegate = std::function<void(std::string getFreeLockKey, int rewarded)>;
    using ChartboostParentControlCallbackDelegate = std::function<void()>;
    using RateClickedCallbackDelegate = std::function<void()>;
    using HuaWeiGiftCodeDelegate = std::function<void()>;
    using OfferwallCallbackDelegate = std::function<void(int credits)>;
    using ShareResultCallbackDelegate = std::function<void(bool result, std::string msg)>;

    static inline const std::string ACTION_MESSAGE_SEPARATOR[1] = {"#$#"};
    static inline const std::string ACTION_RESULT_YES = "Y";
    static inline const std::string ACTION_RESULT_NO = "N";
    static inline const std::string ACTION_RESULT_OK = "O";
    // The Java class of the developer's native library.
    static inline const std::string NATIVE_CLASS = "nq.utils.OVLibraryAndroidVela";

    static void CallAction_Void(int actiontype, const std::string& param);
    static std::string CallAction_Retstr(int actiontype, const std::string& param);
    static void CallAction_Void_Callback(int actiontype, int callbackTag, const std::string& param,
                                         OnActionCallbackDelegate callbackDelegate);

    // A callback message "tag#$#value#$#action" from the native side.
    static void Native_Callback(const std::string& param);
    static bool HandleActionCallback(int tag, const std::string& value, int action);

    // Sends a message to every active scene object of the loaded scenes; no receiver is required.
    static void Broadcast(const std::string& funcName);
    static void Broadcast(const std::string& funcName, const std::string& param);
    // Only these names may be broadcast on the native side's request (callback action 56).
    static void RegisterNativeBroadcast(const std::string& funcName);
    static bool IsNativeBroadcastAllowed(const std::string& funcName);

    // First-run flags, once per start.
    static void Start();
    static bool IsFirstRunAfterInstall();

    static inline sk::Event<std::string, int> OnGetFreeRewardVideoCallback;
    static inline sk::Event<std::string, int> OnGetFreeRewardVideoStart;
    static inline sk::Event<std::string, int> OnGetFreeRewardVideoClose;
    static inline sk::Event<> OnChartboostParentControlCallback;
    static inline sk::Event<> OnRateClickedCallback;
    static inline sk::Event<> OnHuaWeiGiftCodeSuccessed;
    static inline sk::Event<int> OnOfferwallCallback;
    static inline sk::Event<bool, std::string> OnShareResultCallback;
    static inline sk::Event<> onInterstitialStart;
    static inline sk::Event<> onInterstitialStop;
    static inline sk::Event<> onInterstitialFail;
    static inline sk::Event<int> onAdsClick;
    static inline sk::Event<> OnShowGDPRDialog;
    static inline sk::Event<> OnFeedListStart;
    static inline sk::Event<> OnFeedListStop;
    static inline sk::Event<> realNameAuthenticationSuceess;
    static inline sk::Event<> realNameAuthenticationUIClose;

    // Clears the pending handler, the unlock map and every subscriber (tests).
    static void ResetBridgeForTests();

    // ---- Native action table and wrappers ----
    static constexpr int ACTION_VOID_CONFIRM_QUIT = 16;
    static constexpr int _ACTION_VOID_CALLBACK_ADCOLONY_REWARD = 53;
    static constexpr int _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START = 54;
    static constexpr int _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP = 55;
    static constexpr int _ACTION_BACK_WITH_NOTIFICATION = 56;
    static constexpr int _ACTION_VOID_LOCAL_NOTIFI_CLEARALL = 49;
    static constexpr int _ACTION_VOID_SET_GDPR_CONSENT = 132;
    static constexpr int _ACTION_RETSTR_ORVEX_ANDROID_NATIVE_VERSION = 136;
    static constexpr int _ACTION_RETSTR_GDPR_CONSENT = 138;
    static constexpr int _ACTION_VOID_START_BANNER = 7010;

    enum class GDPRConsentStatus { SDK_NOT_INITIALIZED = 0, HAS_USER_CONSENT = 1, NO_USER_CONSENT = 2 };

    static GDPRConsentStatus GetGDPRAdsConsent();
    static void setGDPRAdsConsent(bool consent);
    static void StartBanner();
    static void SetOrvexNativeAndroidVersion(int version);
    static void ClearAllLocalNotifications();

    // Reward-video unlocks (no native call).
    static void SetGetFreeUnlocked(const std::string& getFreeLockKey, bool value);
    static bool IsGetFreeUnlocked(const std::string& getFreeLockKey);
    static void ClearGetFreeUnlocked();
    static const std::string& GetLastRewardVideoLockKey() { return s_lastWatchGetFreeLockKey; }

    // ---- Click debounce, time stamps and digest ----

    // ---- Geometry and math ----

private:
    NQUtils() = delete;
    static inline OnActionCallbackDelegate last_callback_delegate;
    static inline std::string s_lastWatchGetFreeLockKey;
    static inline std::map<std::string, bool> s_getFreeUnlockedMap;
};
