#pragma once
// NQUtils: the static facade of the native bridge and the shared utilities. One class, implemented in
// NQUtils*.cpp files by topic (bridge, action wrappers, click and time helpers, geometry).
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/CryptUtils.h"

namespace sk {
class Camera;
class MeshCollider;
class SkinnedMeshRenderer;
class RenderTexture;
class Texture;
}  // namespace sk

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
    // Every request to the native library is an action id with one parameter text. Where a wrapper joins
    // several fields into that text, no field may shift the others: a separator inside a text meant for
    // people becomes its full-width look-alike, inside a URL its percent code; an id or a file path that
    // holds one is not sent at all (a warning says which).
    // Dialogs and system
    static constexpr int ACTION_VOID_OPENURL = 1;
    static constexpr int ACTION_VOID_SENDMAIL = 2;
    static constexpr int ACTION_VOID_CALLBACK_DIALOG_YESNO = 3;
    static constexpr int ACTION_VOID_SHOWINFO = 4;
    static constexpr int ACTION_VOID_CALLBACK_DIALOG_OK = 7;
    static constexpr int ACTION_VOID_DIALOG_SHOW_WAITING = 9;
    static constexpr int ACTION_VOID_DIALOG_HIDE_WAITING = 10;
    static constexpr int ACTION_VOID_GAME_INIT_COMPLETE = 14;
    static constexpr int _ACTION_VOID_REMOVE_UNUSED_TEXTURES = 15;
    static constexpr int ACTION_VOID_CONFIRM_QUIT = 16;
    static constexpr int ACTION_VOID_CALLBACK_DIALOG_3BUTTONS = 27;
    static constexpr int _ACTION_RETSTR_BACK_PRESSED = 32;
    static constexpr int _ACTION_BACK_WITH_NOTIFICATION = 56;
    static constexpr int ACTION_VOID_VIBRATE = 117;
    static constexpr int _ACTION_VOID_UI_IMPACT_FEEDBACK = 133;
    static constexpr int _ACTION_RETSTR_GET_ALL_PREFS_KEY = 147;
    static constexpr int _ACTION_GET_PRAISE_REWARD_PARAMS = 148;
    static constexpr int _ACTION_VOID_SHOW_ICON_BUTTON = 153;
    static constexpr int _ACTION_VOID_HIDE_ICON_BUTTON = 154;
    // Photos, album and sharing
    static constexpr int ACTION_RETSTR_GET_ALBUM_PATH = 5;
    static constexpr int ACTION_VOID_RESCAN_ALBUM = 6;
    static constexpr int ACTION_VOID_UPLOAD_PHOTO_FACEBOOK = 8;
    static constexpr int ACTION_VOID_RESCAN_MEDIA_FILE = 17;
    static constexpr int ACTION_IOS_SAVEPHOTO_TO_ALBUM = 34;
    static constexpr int ACTION_RETSTR_TEMPORARY_PATH = 40;
    static constexpr int ACTION_RETSTR_IOS_CACHE_PATH = 44;
    static constexpr int ACTION_VOID_IOS_SHARE_PHOTO = 71;
    static constexpr int ACTION_VOID_IOS_RICH_SHARE_PHOTO = 125;
    static constexpr int ACTION_VOID_CALLBACK_SHARE_RESULT = 999;
    static constexpr int _ACTION_VOID_CALLBACK_ARCAMERA = 30;
    static constexpr int _ACTION_RETSTR_GET_ASSETS_FOLDER_FILES = 28;
    // Voice recording
    static constexpr int ACTION_VOID_CALLBACK_TALKING_START_RECORD = 45;
    static constexpr int ACTION_VOID_TALKING_STOP_RECORD = 46;
    static constexpr int ACTION_VOID_CALLBACK_TALKING_START_PLAY = 47;
    static constexpr int ACTION_VOID_TALKING_STOP_PLAYING = 48;
    // Banner and interstitial adverts
    static constexpr int _ACTION_VOID_SHOW_ADS = 12;
    static constexpr int _ACTION_VOID_HIDE_ADS = 13;
    static constexpr int ACTION_VOID_CHARTBOOST = 31;
    static constexpr int _ACTION_RETSTR_ADS_VISIBLE = 36;
    static constexpr int _ACTION_VOID_PREPARE_ADS_FULLSCREEN = 41;
    static constexpr int _ACTION_VOID_SHOW_ADS_FULLSCREEN = 42;
    static constexpr int _ACTION_RETSTR_ADS_REALLY_VISIBLE = 57;
    static constexpr int _ACTION_VOID_CALLBACK_CB_SHOWPARENTCONTROL = 81;
    static constexpr int _ACTION_VOID_CB_PARENTCONTROL_RESULT = 82;
    static constexpr int _ACTION_RETSTR_GET_ADS_REAL_SIZE = 102;
    static constexpr int ACTION_RETSTR_INTERSTITIAL_READY = 118;
    static constexpr int _ACTION_VOID_CALLBACK_INTERSTITIAL_START = 119;
    static constexpr int _ACTION_VOID_CALLBACK_INTERSTITIAL_STOP = 120;
    static constexpr int _ACTION_VOID_CALLBACK_INTERSTITIAL_FAIL = 121;
    static constexpr int _ACTION_VOID_CALLBACK_ADS_CLICK = 122;
    static constexpr int _ACTION_VOID_ORVEX_CROSS_INTERSTITIAL = 135;
    static constexpr int _ACTION_RETSTR_ORVEX_ANDROID_NATIVE_VERSION = 136;
    static constexpr int _ACTION_VOID_SHOW_FEEDLIST = 139;
    static constexpr int _ACTION_VOID_HIDE_FEEDLIST = 140;
    static constexpr int _ACTION_VOID_CALLBACK_FEEDLIST_START = 7002;
    static constexpr int _ACTION_VOID_CALLBACK_FEEDLIST_STOP = 7003;
    static constexpr int _ACTION_VOID_START_FEEDLIST = 7004;
    static constexpr int _ACTION_VOID_START_BANNER = 7010;
    static constexpr int _ACTION_VOID_SHOW_FLOATER_ADS = 7021;
    static constexpr int _ACTION_VOID_HIDE_FLOATER_ADS = 7022;
    static constexpr int _ACTION_VOID_SET_MAX_USERID = 7031;
    static constexpr int _ACTION_RETSTR_MAX_SDK_INITED = 7050;
    // Rewarded video
    static constexpr int ACTION_VOID_ADCOLONY_PLAY_VIDEO = 51;
    static constexpr int ACTION_RETSTR_ADCOLONY_IS_READY = 52;
    static constexpr int _ACTION_VOID_CALLBACK_ADCOLONY_REWARD = 53;
    static constexpr int _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START = 54;
    static constexpr int _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP = 55;
    // Offerwall
    static constexpr int _ACTION_VOID_CALLBACK_OFFERWALL = 91;
    static constexpr int _ACTION_VOID_SHOW_OFFERWALL = 92;
    static constexpr int _ACTION_RETSTR_IS_OFFERWALL_READY = 93;
    static constexpr int _ACTION_VOID_CHECK_OFFERWALL_REWARD = 96;
    // Sound
    static constexpr int _ACTION_VOID_CALLBACK_PAUSE_SOUND = 94;
    static constexpr int _ACTION_VOID_CALLBACK_RESUME_SOUND = 95;
    // More games and rating
    static constexpr int _ACTION_VOID_MOREGAME_SHOW_BUTTON = 19;
    static constexpr int _ACTION_VOID_MOREGAME_HIDE_BUTTON = 20;
    static constexpr int _ACTION_VOID_MOREGAME_UPDATE = 21;
    static constexpr int _ACTION_VOID_RATE_CHECK_ONSTARTUP = 22;
    static constexpr int _ACTION_VOID_RATE_PROMPT = 23;
    static constexpr int _ACTION_VOID_MOREGAME_SET_FOLDER = 24;
    static constexpr int _ACTION_VOID_MOREGAME_SHOW_DIALOG = 25;
    static constexpr int ACTION_VOID_AWARD_SHOW_DIALOG = 29;
    static constexpr int _ACTION_VOID_FORPARENTS_SHOW_DIALOG = 63;
    static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_SHOW = 68;
    static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_CLOSE = 69;
    static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_SELECTED = 70;
    static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_BUTTON_CLICKED = 74;
    static constexpr int _ACTION_RETSTR_GET_MOREGAME_ENABLED = 79;
    static constexpr int _ACTION_VOID_MOREGAME_DIALOG_SET_CLICK_CALLBACK = 83;
    static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_DIALOG_CLICKED = 84;
    static constexpr int _ACTION_VOID_MOREGAME_DIALOG_CLICK_CONTINUE = 85;
    static constexpr int _ACTION_VOID_RATE_SET_CLICK_CALLBACK = 86;
    static constexpr int _ACTION_VOID_CALLBACK_RATE_CLICKED = 87;
    static constexpr int _ACTION_VOID_RATE_DO_RATING = 88;
    static constexpr int _ACTION_VOID_FIRST_TIME_RATE = 124;
    // Game centre
    static constexpr int _ACTION_VOID_GAMECENTER_LOGIN = 58;
    static constexpr int _ACTION_VOID_GAMECENTER_SHOW_LEADERBOARD = 59;
    static constexpr int _ACTION_VOID_GAMECENTER_SHOW_ACHIEVEMENT = 60;
    static constexpr int _ACTION_VOID_GAMECENTER_SUBMIT_SCORE = 61;
    static constexpr int _ACTION_VOID_GAMECENTER_SUBMIT_ACHIEVEMENT = 62;
    static constexpr int _ACTION_RETSTR_LAUNCHED_WITH_GAME_CENTER = 152;
    // Device, store and locale
    static constexpr int ACTION_RETSTR_GET_THISAPP_VERSION_NAME = 18;
    static constexpr int ACTION_RETSTR_GET_DEVICE_MODEL = 26;
    static constexpr int ACTION_RETSTR_GET_DEVICE_TYPE = 33;
    static constexpr int ACTION_RETSTR_GET_DEVICE_ORIENTATION = 38;
    static constexpr int _ACTION_RETSTR_CHECK_NETWORK_AVAILABLE = 64;
    static constexpr int ACTION_RETSTR_GET_IFA = 65;
    static constexpr int ACTION_RETSTR_GET_MAC = 66;
    static constexpr int ACTION_RETSTR_GET_UDID = 67;
    static constexpr int ACTION_RETSTR_GET_DEVICE_OS_VERSION = 72;
    static constexpr int _ACTION_RETSTR_GET_ANDROID_PACKAGENAME = 73;
    static constexpr int _ACTION_RETSTR_GET_PLATFORM_STORE_NAME = 78;
    static constexpr int _ACTION_RETSTR_SYSTEM_UPTIME = 80;
    static constexpr int _ACTION_RETSTR_CHECK_WIFI_AVAILABLE = 104;
    static constexpr int ACTION_RETSTR_GET_IDFA_ORIGINAL = 105;
    static constexpr int _ACTION_RETSTR_GET_DEVICE_OS_FULLNAME = 106;
    static constexpr int _ACTION_RETSTR_GET_ORBITBI_STYLE_DEVICE = 107;
    static constexpr int _ACTION_RETSTR_GET_TIME_ZONE = 111;
    static constexpr int ACTION_RETSTR_GET_IDFV_ORIGINAL = 112;
    static constexpr int _ACTION_RETSTR_GET_SYSTEM_LANGUAGE = 113;
    static constexpr int _ACTION_RETSTR_GET_LOCALIZED_STR = 114;
    static constexpr int _ACTION_RETSTR_GET_ORVEX_CHANNEL_NAME = 126;
    static constexpr int _ACTION_RETSTR_LOCALE_COUNTRY_CODE = 134;
    // Notifications and consent
    static constexpr int _ACTION_VOID_LOCAL_NOTIFI_CLEARALL = 49;
    static constexpr int _ACTION_VOID_LOCAL_NOTIFI_ADD = 50;
    static constexpr int ACTION_VOID_REGISTER_NOFITIFCATION = 123;
    static constexpr int _ACTION_VOID_CALLBACK_SHOW_GDPR_DIALOG = 131;
    static constexpr int _ACTION_VOID_SET_GDPR_CONSENT = 132;
    static constexpr int _ACTION_RETSTR_GDPR_CONSENT = 138;
    // Chinese market
    static constexpr int ACTION_VOID_UMENG = 43;
    static constexpr int _ACTION_VOID_GIFT_CODE_SHOW_DIALOG = 108;
    static constexpr int _ACTION_VOID_CALLBACK_GIFT_CODE_SUCCESS = 109;
    static constexpr int _ACTION_VOID_SHOW_HUAWEI_SIGNIN_BUTTON = 115;
    static constexpr int _ACTION_VOID_HIDE_HUAWEI_SIGNIN_BUTTON = 116;
    static constexpr int _ACTION_VOID_PLATFORM_VERIFIED = 8001;
    static constexpr int _ACTION_VOID_VERIFIED_REWARD = 8002;
    static constexpr int _ACTION_VOID_VERIFIED_DIALOG_CLOSE = 8003;
    static constexpr int _ACTION_VOID_GAME_MATCH = 8004;
    static constexpr int _ACTION_VOID_OPEN_KAPO_PRIVATE = 9001;
    static constexpr int _ACTION_VOID_OPEN_KAPO_USER_AGREEMENT = 9002;
    static constexpr int _ACTION_VOID_OPEN_KAPO_GET_RedPacket = 9003;

    // Advert sizes, positions and the more-games button.
    static constexpr char ADSIZE_BANNER = '1';
    static constexpr char ADSIZE_IAB_MRECT = '2';
    static constexpr char ADSIZE_IAB_BANNER = '3';
    static constexpr char ADSIZE_IAB_LEADERBOARD = '4';
    static constexpr char ADSIZE_BANNER_AUTO = '5';
    static constexpr int ADPOS_X_LEFT = -1;
    static constexpr int ADPOS_X_CENTER = -2;
    static constexpr int ADPOS_Y_TOP = -1;
    static constexpr int ADPOS_Y_BOTTOM = -2;
    static constexpr int ADWH_AUTO = 0;
    static constexpr int ADWH_FULLSCREEN = -1;
    static constexpr int MOREGAME_BUTTON_POS_X_RIGHT = -1;
    static constexpr int MOREGAME_BUTTON_POS_Y_BOTTOM = -1;
    static constexpr char MOREGAME_TEXT_HIDE = '0';
    static constexpr char MOREGAME_TEXT_COLOR_WHITE = '1';
    static constexpr char MOREGAME_TEXT_COLOR_BLACK = '2';

    // Answers of the device-orientation question.
    static inline const std::string DEVICE_ORIENTATION_UNKNOWN = "0";
    static inline const std::string DEVICE_ORIENTATION_FACEUP = "1";
    static inline const std::string DEVICE_ORIENTATION_FACEDOWN = "2";
    static inline const std::string DEVICE_ORIENTATION_LandscapeLeft = "3";
    static inline const std::string DEVICE_ORIENTATION_LandscapeRight = "4";
    static inline const std::string DEVICE_ORIENTATION_Portrait = "5";
    static inline const std::string DEVICE_ORIENTATION_PortraitUpsideDown = "6";

    enum class ChartboostLocation { Default = 0, Startup = 1, HomeScreen = 2, LevelComplete = 3 };
    enum class GDPRConsentStatus { SDK_NOT_INITIALIZED = 0, HAS_USER_CONSENT = 1, NO_USER_CONSENT = 2 };

    // Dialogs, mail and links.
    static void OpenURL(const std::string& url, bool openInApp = false);
    static void SendEMail(const std::string& toAddress, const std::string& subject, const std::string& content,
                          const std::string& attachment);
    static void SendEMail(const std::string& text);  // already joined: sent as is
    // No answer is expected; the pending callback handler is dropped.
    static void ShowMessageBox(const std::string& title, const std::string& message);
    static void ShowMessageBox(const std::string& text);  // already joined
    static void ShowMessageBoxYesNo(const std::string& title, const std::string& message, int callbackTag,
                                    OnActionCallbackDelegate callback);

    // Sharing and the camera. The result of a share comes back through OnShareResultCallback.
    static void FacebookUploadPhoto(const std::string& photoFileName, const std::string& description,
                                    const std::string& facebookId);
    static void SharePhoto(const std::string& photoFileName, const std::string& description, const std::string& facebookId);
    // The url and hashTag are not sent.
    static void RichSharePhoto(const std::string& photoFileName, const std::string& description, const std::string& url,
                               const std::string& hashTag);
    // otherParams is passed through as the tail of the parameter.
    static void ShowARCamera(int callbackTag, const std::string& topFileName, bool topTouchAble, bool topFullscreen,
                             bool bgTouchAble, bool bgFullscreen, OnActionCallbackDelegate callback, bool cameraFrame,
                             const std::string& otherParams);

    // Banner, interstitials and other advert views.
    static void ShowAds(const std::string& adsId, char adSize, int x, int y);
    static void HideAds();
    static void StartBanner();
    static bool IsAdsVisible();
    static bool IsAdsReallyVisible();
    static sk::Vector2 GetAdsRealSize(char adSize);
    static void PrepareAdsFullScreen(const std::string& interstitialId);
    static void ShowAdsFullScreen();
    static bool IsInterstitialReady();
    static void ShowChartboost(ChartboostLocation location);
    static void ChartboostParentControlPass(bool didPass);
    static void ShowOrvexCrossInterstitial();
    static void ShowFeedList(float x, float y, float width, float height);
    static void HideFeedList();
    static void StartFeedList();
    static void ShowFloatAds(float x, float y);
    static void HideFloaterAds();
    static void SetMaxUserID(const std::string& userID);
    // Tells the native library which version of its advert rules the game follows; a "Y" is remembered.
    static void SetOrvexNativeAndroidVersion(int version);
    static bool IsUseNewAndroidAdRule();

    // Rewarded video; its start, reward and close come back through the OnGetFreeRewardVideo* events.
    static bool IsGetFreeRewardVideoReady(bool unused, const std::string& getFreeLockKey);
    static void PlayGetFreeRewardVideo(const std::string& getFreeLockKey, bool removeThisGetFreeUnlocked);
    // Reward-video unlocks (no native call).
    static void SetGetFreeUnlocked(const std::string& getFreeLockKey, bool value);
    static bool IsGetFreeUnlocked(const std::string& getFreeLockKey);
    static void ClearGetFreeUnlocked();
    static const std::string& GetLastRewardVideoLockKey() { return s_lastWatchGetFreeLockKey; }

    // Rating, awards and the parents' page.
    static void CheckRatingOnStartup(const std::string& title, const std::string& msg, const std::string& rateUrl,
                                     bool bnewVersionRateAgain);
    static void PromptForRating(const std::string& title, const std::string& msg, const std::string& rateUrl,
                                bool bnewVersionRateAgain);
    static void FirstTimeRating(const std::string& title, const std::string& msg, const std::string& rateUrl);
    static void SetRateClickCallbackEnabled(bool enabled);
    static void RateDoRating(const std::string& rateUrl);
    static void ShowAwardDialog(const std::string& thisAppId, const std::string& url);
    static void ShowForParentDialog(const std::string& thisAppId, const std::string& url);

    // Game centre.
    static void GameCenterLogin();
    static void GameCenterShowLeaderBoard();
    static void GameCenterShowAchievement();
    static void GameCenterSubmitScore(std::int64_t score, const std::string& category);
    static void GameCenterSubmitAchievement(float percent, const std::string& achievement);

    // Device, store and network.
    // The advertising id, or the vendor id when there is none.
    static std::string GetDeviceUID();
    static std::string GetThisAppVerName();
    static std::string GetPackageName();
    // A prefix for file names: nothing is added between it and the name.
    static std::string GetTemporaryFolderPath();
    // Asked once and kept for the process (an empty answer is asked again).
    static std::string GetDeviceType();
    static std::string GetPlatformStoreName();
    static std::string GetChannelName();
    static std::string GetOrbitBIStyleDeviceType();
    static std::string GetDeviceOSFullname();
    static std::string GetLocaleCountryCode();
    static bool IsNetworkAvailable();
    static bool IsWifiNetworkAvailable();

    // Consent and notifications.
    static GDPRConsentStatus GetGDPRAdsConsent();
    static void setGDPRAdsConsent(bool consent);
    static void RegisterNotification();
    static void ClearAllLocalNotifications();
    // One of the alternatives of `str` separated by "|||" (empty ones included), uniformly at random.
    static std::string getRandomString(const std::string& str);
    // A week of reminders from now: the next day, noons on days 2, 4 and 6 and evenings on days 3, 5
    // and 7 (a day earlier before 06:00), each text picked from its argument.
    static void AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                            const std::string& day468Msg);
    // Asks the native side (action 50) for one reminder `waitSecond` seconds from now.
    static void AddLocalNotification(const std::string& notifiText, float waitSecond, bool clearAllNotifi,
                                     const std::string& soundFileName);

    // Chinese market and the offerwall.
    static void UmengEvent(const std::string& eventId, const std::vector<std::string>& values);
    static void OpenHuaWeiGiftCode();
    static void ShowHuaweiSignInButton();
    static void HideHuaweiSignInButton();
    static bool IsOfferwallReady();
    static void ShowOfferwall();
    static void CheckOfferwallRewardOnStartup();
    static int GetOnOfferwallCallbackInvokeListCount() { return static_cast<int>(OnOfferwallCallback.Count()); }

    // A haptic tap of the given strength (1 light).
    static void PlayUIImpactFeedback(int type);

    // iOS questions, answered without asking on Android.
    static bool IsIPhone() { return false; }
    static bool IsIPad() { return false; }
    static bool IsIphoneXSeries() { return false; }
    static bool IsIPhone5() { return false; }
    static bool IsIosLowPerformanceDevice() { return false; }
    static bool IsIosLowPerformanceDeviceIPad2() { return false; }
    static bool IsIosLowPerformanceDeviceIPad2Mini1() { return false; }
    static bool IsIosRetina() { return false; }
    static bool HasIDFA() { return false; }
    static float getIOSDisplayScaleTimes() { return 1.f; }
    static int GetDeviceOSVersion() { return 0; }
    // A screen taller than 16:9 in portrait.
    static bool IsAndroidNotchSupport();

    // Shows nothing; spends the first-play flag, at most once every 3 s.
    static void ShowChartboostOnPlayButton();

    // "(x,y)" with any one-character brackets; (0, 0) without a comma, and 0 for a part that is no number.
    static sk::Vector2 ParsePositionString(const std::string& str);
    // The engine's vector text, "(x, y)" and "(x, y, z)".
    static sk::Vector2 ParseVector2String(const std::string& str);
    static sk::Vector3 ParseVector3String(const std::string& str);

    using EventAppendWatermarkOver = std::function<void(sk::Texture* texture)>;
    struct AppendWatermarkInfo {
        bool NeedAppendWatermark = false;
        float WaitTime = 1.f;
        sk::Handle<sk::SceneObject> CurWatermarkTemp;
        float UICameraDepth = 0.f;
        EventAppendWatermarkOver OnAppendWatermarkOver;
    };

    // Forgets the cached device answers (tests).
    static void ResetWrappersForTests();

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

    // ---- Scene objects: units, hit tests, searches, templates, layers, shaders, bounds ----

    // A density-independent unit is 1/160 inch; a screen reporting no density leaves values unchanged.
    static float Dp2Pixel(float dp);
    static sk::Vector2 Dp2Pixel(sk::Vector2 dp);
    static sk::Vector3 Dp2Pixel(sk::Vector3 dp);
    static float Pixel2Dp(float pixel);
    static sk::Vector2 Pixel2Dp(sk::Vector2 pixel);
    static sk::Vector3 Pixel2Dp(sk::Vector3 pixel);

    // 3D ray casts against the 3D colliders. With no camera, the main camera. The nearest of all hits of the
    // camera's ray through the screen point (the first of equal ones).
    static bool ScreenPointRaycastClosestPoint(sk::Vector3 screenPt, sk::RaycastHit& hitInfo, int layerMask,
                                               float distance, sk::Camera* camera);
    // Whether the camera's ray through the screen point (or from the camera towards the world point) hits a
    // collider of go: the nearest hit only, so anything in front of go hides it, or with rayCastAll any hit.
    // hitInfo is cleared first; no camera gives false.
    static bool IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, sk::Camera* camera,
                                       sk::RaycastHit& hitInfo, bool rayCastAll);
    static bool IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, sk::Camera* camera);
    static bool IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, sk::Camera* camera, bool rayCastAll);
    static bool IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, bool rayCastAll);
    static bool IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, sk::RaycastHit& hitInfo,
                                       bool rayCastAll);
    static bool IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, sk::Camera* camera,
                                      sk::RaycastHit& hitInfo, bool rayCastAll);
    static bool IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, sk::Camera* camera);
    static bool IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, sk::Camera* camera, bool rayCastAll);
    static bool IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, bool rayCastAll);
    static bool IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, sk::RaycastHit& hitInfo,
                                      bool rayCastAll);

    // The first direct child of that exact name, active or not.
    static sk::SceneObject* FindObjectByName(const sk::SceneObject* parent, const std::string& name);
    // Breadth first at each level: the children are compared before any grandchild, subtrees in child order.
    static sk::SceneObject* FindObjectByNameInAllChildren(const sk::SceneObject* parent, const std::string& name);
    template <typename T>
    static T* FindComponent(const sk::SceneObject* go, const std::string& name) {
        sk::SceneObject* found = FindObjectByNameInAllChildren(go, name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    // A clone of the object template at that resource path; null (logged) when there is none.
    static sk::SceneObject* InstantiateTemplate(const std::string& templatePath);
    // Under parent with the template's local transform; parent must be given.
    static sk::SceneObject* InstantiateTemplate(const std::string& templatePath, sk::SceneObject* parent);
    // Under parent at that world position and rotation.
    static sk::SceneObject* InstantiateTemplate(const std::string& templatePath, sk::Vector3 pos, sk::Quaternion rotation,
                                                sk::SceneObject* parent);
    // Attaches child under parent with a reset local transform; with layerFollowParent the child itself
    // (not its descendants) takes the parent's layer.
    static sk::SceneObject* AddChild(sk::SceneObject* parent, sk::SceneObject* child, bool layerFollowParent);

    // A bit per layer name; a name that is no layer sets bit 31.
    static int CalcLayer(const std::vector<std::string>& layers);
    // Every renderer's object among the active objects of the tree moves to that layer.
    static void SetAllRenderersLayer(sk::SceneObject* go, const std::string& layerName);
    // The renderers of the whole tree (active or not) that have a material get their own copy of it drawn with
    // the shader of that name.
    static void SetShader(sk::SceneObject* go, const std::string& shaderName);
    // The world box around the meshes of the tree; an object without a mesh adds its world position. An
    // inactive go gives the empty box at the origin; inactive children are left out rather than pulling the
    // origin in.
    static sk::Bounds CalcObjectBoundsInWorld(const sk::SceneObject* go);
    // Moves the first active skinned mesh under newSkinObject (and its spring bones) onto the target
    // skeleton, bone for bone by name, next to newSkinObject, which is destroyed at the end of the frame.
    static sk::SkinnedMeshRenderer* Skin2Skeleton(sk::SceneObject* newSkinObject, const std::vector<sk::Transform*>& targetBones);
    // Merges the mesh colliders of the active objects of the tree into one new collider on target; the old
    // ones are removed at the end of the frame. The engine's 3D colliders have no rigid bodies, so
    // destroyRigidbody has nothing to remove.
    static sk::MeshCollider* CombineMeshCollidersToTarget(sk::SceneObject* target, bool destroyRigidbody);

    // A zero-terminated 8-bit copy of the text for native code; freed with ReleaseAnsi.
    static char* CreateAnsi(const std::string& str);
    static void ReleaseAnsi(char* ptr);
    static std::string AnsiToStr(const char* ptr);

    // ---- Files, folders, property lists and screenshots ----

    // A property-list value: empty, boolean, integer, real, text, data, date, dictionary or array.
    struct PlistValue {
        using Dict = std::map<std::string, PlistValue>;
        using Array = std::vector<PlistValue>;
        using Data = std::vector<std::uint8_t>;
        struct Date {
            double secondsSince2001 = 0.;
            bool operator==(const Date&) const = default;
        };
        std::variant<std::monostate, bool, std::int64_t, double, std::string, Data, Date, Dict, Array> value;

        PlistValue() = default;
        PlistValue(bool v) : value(v) {}
        PlistValue(int v) : value(std::int64_t{v}) {}
        PlistValue(std::int64_t v) : value(v) {}
        PlistValue(double v) : value(v) {}
        PlistValue(const char* v) : value(std::string(v)) {}
        PlistValue(std::string v) : value(std::move(v)) {}
        PlistValue(Data v) : value(std::move(v)) {}
        PlistValue(Date v) : value(v) {}
        PlistValue(Dict v) : value(std::move(v)) {}
        PlistValue(Array v) : value(std::move(v)) {}
        bool empty() const { return std::holds_alternative<std::monostate>(value); }
        bool operator==(const PlistValue& other) const { return value == other.value; }
        template <typename T>
        const T* get() const { return std::get_if<T>(&value); }
        // "dictionary", "string"...: for error messages.
        const char* typeName() const;
    };

    // The persistent-data (or cache) folder + "/" + folder, created when missing. A folder that would lead
    // outside (an absolute path, "..", a link out) gives an empty text and a logged error.
    static std::string GetWritableFolderPath(const std::string& folder);
    static std::string GetCachesFolderPath(const std::string& folder);
    // path + no with at least minDigits digits + suffix: ("shot", 7, ".png", 3) gives "shot007.png".
    static std::string CreateFileName(const std::string& path, int no, const std::string& suffix, int minDigits);

    // The whole file as text; a path with "://" is downloaded, waiting up to 10 s (then empty). A local
    // file that cannot be read throws std::runtime_error.
    static std::string ReadFileAllText(const std::string& fullPath);
    static std::string ReadFileAllText(const std::string& fullPath, ORVEX::CryptUtils::TextEncoding encoding);
    // A file of the streaming-assets folder; a path that would lead outside it, or a missing file, gives an
    // empty text and a logged error.
    static std::string ReadStreamingAssetsFileAllText(const std::string& path);
    // Property lists (XML or binary) of the streaming-assets folder with a dictionary or an array as the
    // root; nothing (logged) for a missing or damaged file or another root.
    static std::optional<PlistValue::Dict> ReadStreamingAssetsPlist(const std::string& path);
    static std::optional<PlistValue::Array> ReadStreamingAssetsPlistArray(const std::string& path);
    // The same for a property list given as its bytes; `what` names it in the log.
    static std::optional<PlistValue> ParsePlist(std::span<const std::uint8_t> bytes, const std::string& what);
    // Walks nested dictionaries by the keys: a missing key gives the empty value; a value on the way that is
    // no dictionary throws std::runtime_error. No keys give o itself.
    static PlistValue ReadDictObjectByKeys(const PlistValue& o, const std::vector<std::string>& keys);
    // Empty when missing; a value that is no text throws.
    static std::string ReadDictStringByKeys(const PlistValue& o, const std::vector<std::string>& keys);
    // The value must be there and be a real (a 32-bit integer): anything else throws std::runtime_error.
    static float ReadDictFloatByKeys(const PlistValue& o, const std::vector<std::string>& keys);
    static int ReadDictIntByKeys(const PlistValue& o, const std::vector<std::string>& keys);

    // Every file below rootDir (a folder's files, then its subfolders, each in name order), into the one
    // shared list that is returned: the next call empties it. Without needMeta ".meta" files are left out;
    // with it only the ".meta" companions of folders. Folders ending with one of excludeDir are skipped, as
    // are links that lead outside rootDir.
    static std::vector<std::string>& QueryAllFilePaths(const std::string& rootDir, bool needMeta,
                                                       const std::vector<std::string>& excludeDir = {});
    static void RecursionDirToFilePaths(const std::string& rootDir, bool needMeta,
                                        const std::vector<std::string>& excludeDir = {});
    static bool IsDirTestPassed(const std::string& dir, const std::vector<std::string>& excludeDir);

    // Screen captures: one held render target and one held picture, reused by every capture.
    static void SetCaptureScreenParm(bool isfullscreen, sk::Vector2 size);
    // With the main camera; null (logged) when there is none. A cullingMask of -1 keeps the camera's.
    static std::shared_ptr<sk::Texture> CaptureScreen(bool isTransparent, int cullingMask);
    static std::shared_ptr<sk::Texture> CaptureScreen(sk::Camera* camera, bool isTransparent, int cullingMask);
    // A PNG file (or an address) as the held picture; waits up to 3 s for an address.
    static std::shared_ptr<sk::Texture> CaptureScreenFromFile(const std::string& fullPath);
    // A rectangle (pixels, origin bottom-left) of the last captured frame as the new held picture.
    static std::shared_ptr<sk::Texture> ClipCaptureScreenTexture(int x, int y, int w, int h);
    static std::shared_ptr<sk::Texture> GetLastScreenshotTexture2D() { return s_lastCSTexture; }
    static void ReleaseLastScreenshot();
    // A picture loaded from a file is copied byte for byte; a captured one is written as PNG.
    static bool SaveLastScreenshot(const std::string& toFileNameFullPath, bool isTransparent);
    // Into the temporary folder as "screenshot.png": the path, or empty when nothing was saved.
    static std::string SaveLastScreenshot(bool isTransparent);
    static std::string SaveTextureToTemporaryFolderPath(const sk::Texture* texture);
    // The path, or empty (logged) when the file could not be written.
    static std::string SaveTextureToDisk(const sk::Texture* texture, const std::string& fileNameFullPath);
    // Into the album folder the native side names, as "yyyyMMddHHmmss.png", and tells the album.
    static void SaveTextureToSystemAlbum(const sk::Texture* texture, const std::string& folderName);
    static void SaveLastScreenshotToSystemAlbum(const std::string& folderName);

    // Real-time limits of the blocking downloads (10 s for text, 3 s for pictures), and the reset (tests).
    static void SetDownloadTimeoutsForTests(double textSeconds, double pictureSeconds);
    static void ResetFilesForTests();

private:
    NQUtils() = delete;
    static inline std::shared_ptr<sk::RenderTexture> s_lastCSRender;
    static inline std::shared_ptr<sk::Texture> s_lastCSTexture;
    static inline std::string s_lastCSFromFileName;
    static inline bool isCapFullScreen = true;
    static inline sk::Vector2 capSize;
    static inline std::vector<std::string> s_filePaths;
    static inline double s_textDownloadSeconds = 10.;
    static inline double s_pictureDownloadSeconds = 3.;
    static inline OnActionCallbackDelegate last_callback_delegate;
    static inline std::string s_lastWatchGetFreeLockKey;
    static inline std::map<std::string, bool> s_getFreeUnlockedMap;
    static inline std::string s_deviceType;
    static inline std::string s_storeName;
    static inline std::string sChannelName;
};
