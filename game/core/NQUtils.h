#pragma once
// NQUtils: the static facade of the native bridge and the shared utilities. One class, implemented in
// NQUtils*.cpp files by topic (bridge, action wrappers, click and time helpers, geometry).
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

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

    // Per-key debounce on the real-time clock: true when the key has no accepted click yet or when strictly
    // more than t seconds have passed since its last one. A refused click does not extend the wait.
    static bool CanClick(float t);  // the key "_default_"
    static bool CanClick(const std::string& key, float t);
    // Local date and time "yyyyMMddHHmmss" and local date "yyyyMMdd".
    static std::string GetSystemYMDHMS();
    static std::string GetSystemYMD();
    // Uniform in 0 .. count - 1 from the engine's generator; 0 when count is 0 or less.
    static int RandomInt(int count);
    // MD5 of the text's ASCII bytes (other characters become '?'), 32 upper-case hexadecimal digits.
    static std::string Md5(const std::string& input);

    // ---- Geometry and math ----

    // A node of the ring list OptimizePolygon works on.
    struct Vector2Node {
        sk::Vector2 point;
        Vector2Node* next = nullptr;
    };

    // The nearest point of the segment to point, and its distance. True when that point lies inside the
    // segment (not at linePt1).
    static bool ClosestPointOnLine(sk::Vector2 linePt1, sk::Vector2 linePt2, sk::Vector2 point, sk::Vector2& retPoint,
                                   float& d);
    // The angle in degrees between the vectors, positive counter-clockwise (y up), otherwise negative: opposite
    // vectors give -180, a zero vector gives 0. The 3D form works in the horizontal plane (x, z).
    static float CalcIncludedAngle(sk::Vector2 from, sk::Vector2 to);
    static float CalcIncludedAngle(sk::Vector3 from, sk::Vector3 to);
    // Even-odd rule; the polygon is closed and may run either way. An empty polygon contains nothing.
    static bool IsPointInPoly(sk::Vector2 testPoint, std::span<const sk::Vector2> poly);
    // Twice the signed area of the triangle p, start, end: 0 when on one line, positive counter-clockwise.
    static float IsPointOnLine(sk::Vector2 p, sk::Vector2 start, sk::Vector2 end);
    // The crossing of the infinite lines p1-p2 and p3-p4; parallel lines give non-finite coordinates.
    static sk::Vector2 CalcLineIntersection(sk::Vector2 p1, sk::Vector2 p2, sk::Vector2 p3, sk::Vector2 p4);
    // One pass that drops every point whose triangle with its neighbours has less than optimization as twice
    // its area. Throws std::invalid_argument for an empty input.
    static void OptimizePolygon(std::span<const sk::Vector2> inpoints, std::vector<sk::Vector2>& outpoints,
                                float optimization);
    // A rubber-band clamp: the value may pass a bound by up to |bufferFactor| x the range, approached as the
    // overshoot grows to range x damping.
    static float Clamp(float value, float min, float max, float bufferFactor, float damping);
    // Table sine and cosine by whole degrees (truncated toward zero), no interpolation.
    static float HighPerformanceSin(float angle);
    static float HighPerformanceCos(float angle);
    // Fast approximate square root (about 0.2 % low); negative or NaN input gives NaN.
    static float Sqrt(float number);
    // The fully saturated colour of a hue in degrees (a negative hue counts by its absolute value).
    static sk::Color Hue2RGB(int hue, float alpha);
    // The hue in degrees, 0 .. 360 (0 for greys); alpha is ignored.
    static float RGB2Hue(sk::Color color);

private:
    NQUtils() = delete;
    static inline OnActionCallbackDelegate last_callback_delegate;
    static inline std::string s_lastWatchGetFreeLockKey;
    static inline std::map<std::string, bool> s_getFreeUnlockedMap;
};
