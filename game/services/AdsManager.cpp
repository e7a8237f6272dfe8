/*
 * Decides whether an advert may be shown, starts it, and reports each play, finish, click and
 * failure to tracking. Interstitials and reward videos run in two halves: the request stores the
 * caller's callbacks, and the platform events subscribed to in Init run them later. The native and
 * cross-promotion views have no callbacks; they are placed over the UI from canvas and screen
 * positions. State is static, so the last type requested for each kind is what later events are
 * reported under.
 */
#include "game/services/AdsManager.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WallClock.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/LocalizationSetting.h"
#include "game/services/CrossPromoView.h"
#include "game/sound/Common.h"
#include "game/ui/UIManager.h"

// The switch has no default, so compilers that check enum switches can point out a missing case. A
// value outside the enum gives an empty string.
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
    // The handle is emptied before the call, so a callback that requests another advert can store
    // a new handle without it being wiped afterwards. It is set to null explicitly because a move
    // need not leave its source empty.
    auto f = std::move(handle);
    handle = nullptr;
    if (f) f(args...);
}
const char* KindName(EAdsType kind) {
    switch (kind) {
        case EAdsType::interstitial: return "interstitial";
        case EAdsType::rewardedVideo: return "rewardedVideo";
        case EAdsType::banner: return "banner";
        case EAdsType::native: return "native";
        case EAdsType::showCross: return "showCross";
    }
    return "";
}
// Where a UI object is on the screen, in pixels: an overlay canvas draws in screen space itself,
// any other through the window manager's camera.
sk::Vector2 ScreenPoint(UIManager* ui, sk::Transform* t) {
    // The null camera passed for an overlay canvas makes the conversion take the position as
    // screen pixels already. A missing canvas is treated the same way.
    const bool overlay = !ui->m_Canvas || ui->m_Canvas->renderMode == sk::ui::RenderMode::ScreenSpaceOverlay;
    return sk::ui::RectTransformUtility::WorldToScreenPoint(overlay ? nullptr : ui->m_Camera.get(), t->position());
}
template <typename E>
int Origin(E e) {
    return static_cast<int>(e);
}
}  // namespace

void AdsManager::Init() {
    // The interstitial gap counts from here, so the game does not open with an advert right after
    // start-up.
    s_last_show_ads_time = sk::WallClock::Now();
    // Drops the handlers of an earlier Init; otherwise each event would be handled and reported
    // twice.
    Unsubscribe();
    // The token's index ties it to its event and must match the one used in Unsubscribe.
    tokens_[0] = NQUtils::onInterstitialStart.Add([] { OnInserAdsStart(); });
    tokens_[1] = NQUtils::onInterstitialStop.Add([] { OnInserAdsClose(); });
    tokens_[2] = NQUtils::OnGetFreeRewardVideoStart.Add([](std::string k, int r) { OnRewardAdsStart(k, r); });
    tokens_[3] = NQUtils::OnGetFreeRewardVideoClose.Add([](std::string k, int r) { OnRewardAdsClose(k, r); });
    tokens_[4] = NQUtils::OnFeedListStart.Add([] { OnFeedListStart(); });
    tokens_[5] = NQUtils::OnFeedListStop.Add([] { OnFeedListStop(); });
    tokens_[6] = NQUtils::onAdsClick.Add([](int action) { OnAdsClick(action); });
    // The banner is not started here: the start-up starts it once the advert consent is known.
}

void AdsManager::Awake() {
    // OnSceneLoadAds is a one-time request: the next scene load runs it and clears it.
    sceneLoadedToken_ = sk::SceneManager::sceneLoaded.Add([](sk::Scene*, sk::LoadSceneMode) { RunOnce(OnSceneLoadAds); });
}

void AdsManager::OnDestroy() { sk::SceneManager::sceneLoaded.Remove(sceneLoadedToken_); }

void AdsManager::ShowBanner() { Common::ShowBanner(Common::AdsPosition::Bottom); }

void AdsManager::HideBanner() { NQUtils::HideAds(); }

// The origin is the int value of a different enum for each kind, so it can be read only together
// with the kind.
void AdsManager::Report(EAdsType kind, EActionType action, int origin, ADS_FAILED reason) {
    TrackingHooks::TrackADS(KindName(kind), static_cast<int>(action), origin, reason);
}

void AdsManager::ShowChartBoost(EInterstitialType from, Action onInsertStart, Action onInsertClose) {
    if (GameData::GetLevelIndex() < InterstitialStartLevel) return;
    // While a full-screen advert plays, the request ends at once through the close callback, so
    // the caller can carry on. InterstitialType is not touched yet, as the playing advert's events
    // are still reported under it.
    if (IsPlayingInterstitial || IsPlayingFreeRewardVideo) {
        if (onInsertClose) onInsertClose();
        return;
    }
    InterstitialType = from;
    TrackingHooks::SetAdsGameState();
    // Starts as the offline reason and is replaced once the network is known to be up; the success
    // path returns before it is used.
    ADS_FAILED reason = ADS_FAILED::NetworkNotReachable;
    if (Online()) {
        const double elapsed = std::difftime(sk::WallClock::Now(), s_last_show_ads_time);
        // With a gap of 22, an advert is still refused at 22 seconds and allowed at 23. The gap
        // applies only while both consent flags are set.
        const bool cooldownOver = elapsed > InterstitialGapTime || !GameData::GetGDPR_ADS() || !GameData::GetGDPR_Analytics();
        if (!cooldownOver) {
            reason = ADS_FAILED::Cooldown;
        } else if (NQUtils::IsInterstitialReady()) {
            // Stored before the advert is started, so they are in place whenever its events
            // arrive.
            InsertStartHandle = std::move(onInsertStart);
            InsertCloseHandle = std::move(onInsertClose);
            s_last_show_ads_time = sk::WallClock::Now();
            Common::ShowInterstitial();
            return;
        } else {
            reason = ADS_FAILED::NotReady;
        }
    }
    Report(EAdsType::interstitial, EActionType::Fail, Origin(InterstitialType), reason);
    // Still holds the caller's function, since it is moved from only in the branch that returns. A
    // refused interstitial thus looks to the caller like one that closed.
    if (onInsertClose) onInsertClose();
}

void AdsManager::ResetChartBoost() { s_last_show_ads_time = sk::WallClock::Now(); }

// True means a video was requested, not that a reward was earned; that comes as the argument of
// onRewardClose. On false neither callback is run here, and the player has been shown a tip.
bool AdsManager::ShowRewardAds(ERewardVideoType type, Action onRewardStart, RewardClose onRewardClose) {
    m_RewardVideoType = type;
    RewardStartHandle = std::move(onRewardStart);
    RewardCloseHandle = std::move(onRewardClose);
    TrackingHooks::SetAdsGameState();
    if (!Online()) {
        RefusalTip("1030");
        Report(EAdsType::rewardedVideo, EActionType::Fail, Origin(type), ADS_FAILED::NetworkNotReachable);
        return false;
    }
    if (NQUtils::IsGetFreeRewardVideoReady(false, "")) {
        NQUtils::PlayGetFreeRewardVideo(ERewardVideoTypeName(type), true);
        return true;
    }
    RefusalTip("1032");
    Report(EAdsType::rewardedVideo, EActionType::Fail, Origin(type), ADS_FAILED::NotReady);
    return false;
}

// Position is a fraction of the canvas, size is in pixels. On a 1000 x 2000 canvas an anchor at
// (0, 500) gives x = (0 + 500) / 1000 = 0.5 and y = 500 / 2000 = 0.25. Corners A (100, 800), B
// (500, 800) and C (100, 500) give width 400 and height 300.
AdsManager::ViewRect AdsManager::NativeViewRect(sk::Vector2 canvasSize, sk::Vector2 anchored, sk::Vector2 screenA,
                                                sk::Vector2 screenB, sk::Vector2 screenC) {
    ViewRect r;
    // A canvas of no size has no place to give: the view goes to the corner rather than to infinity.
    r.x = canvasSize.x != 0 ? (anchored.x + canvasSize.x * 0.5f) / canvasSize.x : 0.f;
    r.y = canvasSize.y != 0 ? anchored.y / canvasSize.y : 0.f;
    r.width = screenB.x - screenA.x;
    // C may lie above or below A, hence the absolute value. The width keeps its sign, so B has to
    // be to the right of A.
    r.height = std::fabs(screenC.y - screenA.y);
    return r;
}

// Canvas units become pixels through the scale: 200 x 100 at scale 1.5 gives 300 x 150. The angle
// changes sign, so 15 degrees becomes -15.
AdsManager::ViewRect AdsManager::CrossViewRect(sk::Vector2 size, float canvasScale, sk::Vector2 viewport, float eulerZ) {
    return ViewRect{viewport.x, viewport.y, size.x * canvasScale, size.y * canvasScale, -eulerZ};
}

// The refusals differ: offline and not ready are reported to tracking, a missing view is passed
// over silently, and a missing canvas or placeholder is logged as an error.
void AdsManager::ShowNative(ENativeType type, sk::ui::RectTransform* tran, sk::Transform* a, sk::Transform* b,
                            sk::Transform* c, const std::string& titleFontColor) {
    if (!Online()) {
        Report(EAdsType::native, EActionType::Fail, Origin(type), ADS_FAILED::NetworkNotReachable);
        return;
    }
    CrossPromoView* view = CrossPromoView::Instance();
    UIManager* ui = UIManager::Instance();
    if (!view) return;
    if (!view->IsReady()) {
        Report(EAdsType::native, EActionType::Fail, Origin(type), ADS_FAILED::NotReady);
        return;
    }
    // The screen's canvas and camera are the window manager's.
    if (!ui || !ui->m_CanvasRect || !tran || !a || !b || !c) {
        sk::Log::Error("AdsManager.ShowNative: no canvas or placeholder to place the view by");
        return;
    }
    ViewRect r = NativeViewRect(ui->m_CanvasRect->size(), tran->anchoredPosition(), ScreenPoint(ui, a), ScreenPoint(ui, b),
                                ScreenPoint(ui, c));
    // Set once nothing can refuse the view any more, so clicks on it are reported under this type.
    m_NativeType = type;
    Report(EAdsType::native, EActionType::Play, Origin(type), ADS_FAILED::None);
    view->Show(r.x, r.y, r.width, r.height, 0.f, true, titleFontColor);
    b_NativeIsOpening = true;
}

void AdsManager::HideNative() {
    if (CrossPromoView* view = CrossPromoView::Instance()) {
        b_NativeIsOpening = false;
        // The true here matches the one given to Show: it marks the native view, while the
        // cross-promotion calls pass false.
        view->Hide(true);
    }
}

void AdsManager::ShowCross(ECrossType type) {
    if (!Online()) {
        Report(EAdsType::showCross, EActionType::Fail, Origin(type), ADS_FAILED::NetworkNotReachable);
        return;
    }
    CrossPromoView* view = CrossPromoView::Instance();
    UIManager* ui = UIManager::Instance();
    if (!view || !ui) return;
    if (!view->IsReady()) {
        Report(EAdsType::showCross, EActionType::Fail, Origin(type), ADS_FAILED::NotReady);
        return;
    }
    // The screen size is checked because the position is divided by it below.
    if (!ui->m_CrossPromoView || !ui->m_Canvas || sk::Screen::width() <= 0 || sk::Screen::height() <= 0) {
        sk::Log::Error("AdsManager.ShowCross: the window manager has no cross-promotion placeholder or canvas");
        return;
    }
    sk::ui::RectTransform* place = ui->m_CrossPromoView.get();
    sk::Vector2 screen = ScreenPoint(ui, place);
    // Pixels become fractions of the screen: 540 on a screen 1080 wide gives 0.5.
    sk::Vector2 viewport{screen.x / static_cast<float>(sk::Screen::width()), screen.y / static_cast<float>(sk::Screen::height())};
    ViewRect r = CrossViewRect(place->size(), ui->m_Canvas->scaleFactor(), viewport, place->eulerAngles().z);
    m_CrossType = type;
    Report(EAdsType::showCross, EActionType::Play, Origin(type), ADS_FAILED::None);
    // Unlike the native view, this one takes the placeholder's rotation and no title colour.
    view->Show(r.x, r.y, r.width, r.height, r.rotation, false, "");
    b_CrossIsOpening = true;
}

void AdsManager::HideCross() {
    if (CrossPromoView* view = CrossPromoView::Instance()) {
        b_CrossIsOpening = false;
        view->Hide(false);
    }
}

void AdsManager::OnInserAdsStart() {
    Report(EAdsType::interstitial, EActionType::Play, Origin(InterstitialType), ADS_FAILED::None);
    RunOnce(InsertStartHandle);
    // Replaces the time noted at the request, as the advert may appear some time later.
    s_last_show_ads_time = sk::WallClock::Now();
    IsPlayingInterstitial = true;
}

void AdsManager::OnInserAdsClose() {
    Report(EAdsType::interstitial, EActionType::Finish, Origin(InterstitialType), ADS_FAILED::None);
    RunOnce(InsertCloseHandle);
    // Noted again at the close, so the gap runs from the end of the advert and its own length does
    // not use it up.
    s_last_show_ads_time = sk::WallClock::Now();
    IsPlayingInterstitial = false;
}

void AdsManager::OnRewardAdsStart(const std::string&, int) {
    IsPlayingFreeRewardVideo = true;
    Report(EAdsType::rewardedVideo, EActionType::Play, Origin(m_RewardVideoType), ADS_FAILED::None);
    RunOnce(RewardStartHandle);
}

void AdsManager::OnRewardAdsClose(const std::string& getFreeLockKey, int) {
    // Cleared before the close handle runs, so the video that just ended does not block an
    // interstitial requested from that callback.
    IsPlayingFreeRewardVideo = false;
    // The reward depends on whether the key is unlocked, not on the event's int. A video closed
    // without it is reported as cancelled by the user.
    const bool rewarded = NQUtils::IsGetFreeUnlocked(getFreeLockKey);
    Report(EAdsType::rewardedVideo, rewarded ? EActionType::Finish : EActionType::Fail, Origin(m_RewardVideoType),
           rewarded ? ADS_FAILED::None : ADS_FAILED::UserCancel);
    RunOnce(RewardCloseHandle, rewarded);
}

void AdsManager::OnFeedListStart() {
    // A feed the game did not ask for is put away again.
    if (!b_NativeIsOpening) HideNative();
}

// Origins come from the last type requested of each kind. The banner has no such type and is
// reported with a fixed 1; action numbers without a case are ignored.
void AdsManager::OnAdsClick(int action) {
    switch (action) {
        case 1: Report(EAdsType::banner, EActionType::Click, 1, ADS_FAILED::None); break;
        case 2: Report(EAdsType::interstitial, EActionType::Click, Origin(InterstitialType), ADS_FAILED::None); break;
        case 3: Report(EAdsType::rewardedVideo, EActionType::Click, Origin(m_RewardVideoType), ADS_FAILED::None); break;
        case 4: Report(EAdsType::showCross, EActionType::Click, Origin(m_CrossType), ADS_FAILED::None); break;
        case 6: Report(EAdsType::native, EActionType::Click, Origin(m_NativeType), ADS_FAILED::None); break;
        default: break;
    }
}

// Without a text table the key itself is shown, so the player still sees that the request was
// refused.
void AdsManager::RefusalTip(const std::string& key) {
    LocalizationSetting* texts = LocalizationSetting::Instance();
    UIManager::CreatFloatingTips(texts ? texts->GetString(key) : key);
}

// Puts the tuning values back along with the state, since both are plain variables that a test may
// have changed.
void AdsManager::ResetForTests() {
    IsPlayingInterstitial = IsPlayingFreeRewardVideo = false;
    InterstitialType = {};
    m_RewardVideoType = {};
    m_NativeType = {};
    m_CrossType = {};
    b_NativeIsOpening = b_CrossIsOpening = false;
    OnSceneLoadAds = nullptr;
    InterstitialGapTime = 22;
    InterstitialStartLevel = 3;
    s_last_show_ads_time = 0;
    InsertStartHandle = InsertCloseHandle = RewardStartHandle = nullptr;
    RewardCloseHandle = nullptr;
    Unsubscribe();
}

// Each index must match its event in Init, or that handler would stay subscribed. The tokens are
// zeroed so that a later call does not pass used ones again.
void AdsManager::Unsubscribe() {
    NQUtils::onInterstitialStart.Remove(tokens_[0]);
    NQUtils::onInterstitialStop.Remove(tokens_[1]);
    NQUtils::OnGetFreeRewardVideoStart.Remove(tokens_[2]);
    NQUtils::OnGetFreeRewardVideoClose.Remove(tokens_[3]);
    NQUtils::OnFeedListStart.Remove(tokens_[4]);
    NQUtils::OnFeedListStop.Remove(tokens_[5]);
    NQUtils::onAdsClick.Remove(tokens_[6]);
    for (auto& t : tokens_) t = 0;
}

SK_REGISTER(AdsManager) {
    sk::RegisterComponent<AdsManager, sk::Behaviour>("AdsManager");
    // The reset is registered with the component, so a general reset of statics also drops the
    // stored callbacks and event handlers.
    sk::StaticResets::Add([] {
        AdsManager::ResetForTests();
    });
}
