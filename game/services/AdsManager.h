#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/services/TrackingHooks.h"

enum class EAdsType { interstitial = 0, rewardedVideo = 1, banner = 2, native = 3, showCross = 4 };
enum class EActionType { Play = 1, Finish = 2, Fail = 3, Click = 4 };
enum class EInterstitialType { GameWin = 1, GameFail = 2, GamePlayReplay = 3, GameInPlay = 4 };
enum class ECrossType { Main = 1, Over = 2 };
enum class ERewardVideoType {
    GamePlaySkip = 1, GameOverSkip = 2, GamePlayHint = 3, GameOverHint = 4, ProgressGetSkin = 6,
    GameOverMoreCoin = 5, VideoGetSkin = 7, RoomVideoGetItem = 8, RoomUpgrade = 9, HeroUnlock = 10,
    HeroLevelUp = 11, MissionStartHero = 12, MissionStartLevel = 13, MissionFinish = 14, MainMissionAward = 15,
    MissionClaimDouble = 16, RoomHeroUnlock = 17, RoomHeroLevelUp = 18, LevelGetSkin = 90006, RoomRandom = 90009,
    RoomVisitorGameOver = 900011, RoomVisitorMain = 900014, VideoGetPet = 900015,
};
// The name is the lock key the native side gets with the video.
const char* ERewardVideoTypeName(ERewardVideoType type);

enum class ENativeType : int {};

// Whether an advert may be shown, and what became of it: the banner, interstitials (start level,
// cooldown, readiness), rewarded videos, whose reward only the native side decides, and the native
// feed and cross-promotion views. All of it is static; the component on the application object runs
// the one-shot action after the next scene load.
class AdsManager : public sk::Behaviour {
public:
    using Action = std::function<void()>;
    using RewardClose = std::function<void(bool rewarded)>;
    using ADS_FAILED = TrackingHooks::ADS_FAILED;

    static constexpr bool IsOpenCross = true;
    static constexpr bool IsOpenNative = false;
    static inline Action OnSceneLoadAds;
    static inline bool IsPlayingInterstitial = false;
    static inline EInterstitialType InterstitialType{};
    static inline int InterstitialGapTime = 22;
    static inline int InterstitialStartLevel = 3;
    static inline bool IsPlayingFreeRewardVideo = false;
    static inline ERewardVideoType m_RewardVideoType{};
    static inline ENativeType m_NativeType{};
    static inline bool b_NativeIsOpening = false;
    static inline ECrossType m_CrossType{};
    static inline bool b_CrossIsOpening = false;

    static void Init();
    static void InitInterstitialGapTime(int time) { InterstitialGapTime = time; }
    static void InitInterstitialStartLevel(int level) { InterstitialStartLevel = level; }
    static void ShowBanner();
    static void HideBanner();
    static void ShowChartBoost(EInterstitialType from, Action onInsertStart, Action onInsertClose);
    static void ResetChartBoost();
    // True when the video was asked to play; only then will a callback ever come.
    static bool ShowRewardAds(ERewardVideoType type, Action onRewardStart, RewardClose onRewardClose);
    static void ShowNative(ENativeType type, sk::ui::RectTransform* tran, sk::Transform* a, sk::Transform* b,
                           sk::Transform* c, const std::string& titleFontColor);
    static void HideNative();
    static void ShowCross(ECrossType type);
    static void HideCross();

    // Where a native view goes on the screen, as the native layer takes it.
    struct ViewRect {
        float x = 0, y = 0, width = 0, height = 0, rotation = 0;
        bool operator==(const ViewRect&) const = default;
    };
    // The feed view: x and y from the placeholder's anchored position within the canvas (W by H), the
    // size from the screen points of three corner markers a (first), b (along x) and c (along y).
    static ViewRect NativeViewRect(sk::Vector2 canvasSize, sk::Vector2 anchored, sk::Vector2 screenA,
                                   sk::Vector2 screenB, sk::Vector2 screenC);
    // The cross-promotion view: the placeholder's size times the canvas scale, its pivot's viewport
    // point, and its z angle negated.
    static ViewRect CrossViewRect(sk::Vector2 size, float canvasScale, sk::Vector2 viewport, float eulerZ);

    void Awake() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    static void OnInserAdsStart();
    static void OnInserAdsClose();
    static void OnRewardAdsStart(const std::string& getFreeLockKey, int rewarded);
    static void OnRewardAdsClose(const std::string& getFreeLockKey, int rewarded);
    static void OnFeedListStart();
    static void OnFeedListStop() {}
    static void OnAdsClick(int action);
    static void Report(EAdsType kind, EActionType action, int origin, ADS_FAILED reason);
    static void RefusalTip(const std::string& key);
    static void Unsubscribe();

    static inline std::time_t s_last_show_ads_time = 0;
    static inline Action InsertStartHandle, InsertCloseHandle, RewardStartHandle;
    static inline RewardClose RewardCloseHandle;
    static inline sk::EventToken tokens_[7] = {};
    sk::EventToken sceneLoadedToken_ = 0;
};
