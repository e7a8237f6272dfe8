#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Event.h"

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

// Whether an advert may be shown, and what became of it: the banner, interstitials (start level,
// cooldown, readiness) and rewarded videos, whose reward only the native side decides.
class AdsManager {
public:
    using Action = std::function<void()>;
    using RewardClose = std::function<void(bool rewarded)>;

    static inline bool IsPlayingInterstitial = false;
    static inline EInterstitialType InterstitialType{};
    static inline int InterstitialGapTime = 22;
    static inline int InterstitialStartLevel = 3;
    static inline bool IsPlayingFreeRewardVideo = false;
    static inline ERewardVideoType m_RewardVideoType{};

    static void Init();
    static void InitInterstitialGapTime(int time) { InterstitialGapTime = time; }
    static void InitInterstitialStartLevel(int level) { InterstitialStartLevel = level; }
    static void ShowBanner();
    static void HideBanner();
    static void ShowChartBoost(EInterstitialType from, Action onInsertStart, Action onInsertClose);
    static void ResetChartBoost();
    // True when the video was asked to play; only then will a callback ever come.
    static bool ShowRewardAds(ERewardVideoType type, Action onRewardStart, RewardClose onRewardClose);

    static void ResetForTests();

private:
    static void OnInserAdsStart();
    static void OnInserAdsClose();
    static void OnRewardAdsStart(const std::string& getFreeLockKey, int rewarded);
    static void OnRewardAdsClose(const std::string& getFreeLockKey, int rewarded);
    static void RefusalTip(const std::string& key);
    static void Unsubscribe();

    static inline std::time_t s_last_show_ads_time = 0;
    static inline Action InsertStartHandle, InsertCloseHandle, RewardStartHandle;
    static inline RewardClose RewardCloseHandle;
    static inline sk::EventToken tokens_[4] = {};
};
