#include "game/services/AdsManager.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WallClock.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/LocalizationSetting.h"
#include "game/sound/Common.h"

const char* ERewardVideoTypeName(ERewardVideoType type) {
    switch (type) {
        case ERewardVideoType::GamePlaySkip: return "GamePlaySkip";
        case ERewardVideoType::GameOverSkip: return "GameOverSkip";
        case ERewardVideoType::GamePlayHint: return "GamePlayHint";
        case ERewardVideoType::GameOverHint: return "GameOverHint";
        case ERewardVideoType::ProgressGetSkin: return "ProgressGetSkin";
        case ERewardVideoType::GameOverMoreCoin: return "GameOverMoreCoin";
        case ERewardVideoType::VideoGetSkin: return "VideoGetSkin";
        case ERewardVideoType::RoomVideoGetItem: return "RoomVideoGetItem";
        case ERewardVideoType::RoomUpgrade: return "RoomUpgrade";
        case ERewardVideoType::HeroUnlock: return "HeroUnlock";
        case ERewardVideoType::HeroLevelUp: return "HeroLevelUp";
        case ERewardVideoType::MissionStartHero: return "MissionStartHero";
        case ERewardVideoType::MissionStartLevel: return "MissionStartLevel";
        case ERewardVideoType::MissionFinish: return "MissionFinish";
        case ERewardVideoType::MainMissionAward: return "MainMissionAward";
        case ERewardVideoType::MissionClaimDouble: return "MissionClaimDouble";
        case ERewardVideoType::RoomHeroUnlock: return "RoomHeroUnlock";
        case ERewardVideoType::RoomHeroLevelUp: return "RoomHeroLevelUp";
        case ERewardVideoType::LevelGetSkin: return "LevelGetSkin";
        case ERewardVideoType::RoomRandom: return "RoomRandom";
        case ERewardVideoType::RoomVisitorGameOver: return "RoomVisitorGameOver";
        case ERewardVideoType::RoomVisitorMain: return "RoomVisitorMain";
        case ERewardVideoType::VideoGetPet: return "VideoGetPet";
    }
    return "";
}

namespace {
bool Online() { return sk::Application::internetReachability() != sk::NetworkReachability::NotReachable; }
template <typename F>
void RunOnce(F& handle, auto&&... args) {
    auto f = std::move(handle);
    handle = nullptr;
    if (f) f(args...);
}
}  // namespace

void AdsManager::Init() {
    s_last_show_ads_time = sk::WallClock::Now();
    Unsubscribe();
    tokens_[0] = NQUtils::onInterstitialStart.Add([] { OnInserAdsStart(); });
    tokens_[1] = NQUtils::onInterstitialStop.Add([] { OnInserAdsClose(); });
    tokens_[2] = NQUtils::OnGetFreeRewardVideoStart.Add([](std::string k, int r) { OnRewardAdsStart(k, r); });
    tokens_[3] = NQUtils::OnGetFreeRewardVideoClose.Add([](std::string k, int r) { OnRewardAdsClose(k, r); });
    // The banner is not started here: the start-up starts it once the advert consent is known.
}

void AdsManager::ShowBanner() { Common::ShowBanner(Common::AdsPosition::Bottom); }

void AdsManager::HideBanner() { NQUtils::HideAds(); }

void AdsManager::ShowChartBoost(EInterstitialType from, Action onInsertStart, Action onInsertClose) {
    if (GameData::GetLevelIndex() < InterstitialStartLevel) return;
    if (IsPlayingInterstitial || IsPlayingFreeRewardVideo) {
        if (onInsertClose) onInsertClose();
        return;
    }
    InterstitialType = from;
    if (Online()) {
        const double elapsed = std::difftime(sk::WallClock::Now(), s_last_show_ads_time);
        const bool cooldownOver = elapsed > InterstitialGapTime || !GameData::GetGDPR_ADS() || !GameData::GetGDPR_Analytics();
        if (cooldownOver && NQUtils::IsInterstitialReady()) {
            InsertStartHandle = std::move(onInsertStart);
            InsertCloseHandle = std::move(onInsertClose);
            s_last_show_ads_time = sk::WallClock::Now();
            Common::ShowInterstitial();
            return;
        }
    }
    if (onInsertClose) onInsertClose();
}

void AdsManager::ResetChartBoost() { s_last_show_ads_time = sk::WallClock::Now(); }

bool AdsManager::ShowRewardAds(ERewardVideoType type, Action onRewardStart, RewardClose onRewardClose) {
    m_RewardVideoType = type;
    RewardStartHandle = std::move(onRewardStart);
    RewardCloseHandle = std::move(onRewardClose);
    if (!Online()) {
        RefusalTip("1030");
        return false;
    }
    if (NQUtils::IsGetFreeRewardVideoReady(false, "")) {
        NQUtils::PlayGetFreeRewardVideo(ERewardVideoTypeName(type), true);
        return true;
    }
    RefusalTip("1032");
    return false;
}

void AdsManager::OnInserAdsStart() {
    RunOnce(InsertStartHandle);
    s_last_show_ads_time = sk::WallClock::Now();
    IsPlayingInterstitial = true;
}

void AdsManager::OnInserAdsClose() {
    RunOnce(InsertCloseHandle);
    s_last_show_ads_time = sk::WallClock::Now();
    IsPlayingInterstitial = false;
}

void AdsManager::OnRewardAdsStart(const std::string&, int) {
    IsPlayingFreeRewardVideo = true;
    RunOnce(RewardStartHandle);
}

void AdsManager::OnRewardAdsClose(const std::string& getFreeLockKey, int) {
    IsPlayingFreeRewardVideo = false;
    const bool rewarded = NQUtils::IsGetFreeUnlocked(getFreeLockKey);
    RunOnce(RewardCloseHandle, rewarded);
}

void AdsManager::RefusalTip(const std::string& key) {
    // Shown as a floating tip once that window exists; until then the player's text goes to the log.
    LocalizationSetting* texts = LocalizationSetting::Instance();
    sk::Log::Warning("advert refused: " + (texts ? texts->GetString(key) : key));
}

void AdsManager::ResetForTests() {
    IsPlayingInterstitial = IsPlayingFreeRewardVideo = false;
    InterstitialType = {};
    m_RewardVideoType = {};
    InterstitialGapTime = 22;
    InterstitialStartLevel = 3;
    s_last_show_ads_time = 0;
    InsertStartHandle = InsertCloseHandle = RewardStartHandle = nullptr;
    RewardCloseHandle = nullptr;
    Unsubscribe();
}

void AdsManager::Unsubscribe() {
    NQUtils::onInterstitialStart.Remove(tokens_[0]);
    NQUtils::onInterstitialStop.Remove(tokens_[1]);
    NQUtils::OnGetFreeRewardVideoStart.Remove(tokens_[2]);
    NQUtils::OnGetFreeRewardVideoClose.Remove(tokens_[3]);
    for (auto& t : tokens_) t = 0;
}

SK_REGISTER(AdsManagerStatics) {
    sk::StaticResets::Add([] {
        AdsManager::ResetForTests();
    });
}
