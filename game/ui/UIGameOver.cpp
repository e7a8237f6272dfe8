/*
 * Runs the window at the end of a level: a win is paid and moves the skin progress, a loss counts
 * down to a replay. Open chooses the branch and starts sequences that run beside Update and share
 * flags such as b_PauseCountDown and b_IsUnlockSkin. Once the coins have been shown, and any
 * unlock window is closed, CheckPopWin may leave a GoNextEvent for ButtonEvent_Continue. Buttons
 * that lead straight to a level close the window, set the start type and only then ask for the
 * level. Reward callbacks can come late, so they test the handle and isClosing first.
 */
#include "game/ui/UIGameOver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAsset.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomSceneManager.h"
#include "game/meta/RoomSetting.h"
#include "game/meta/SkinManager.h"
#include "game/meta/SkinSetting.h"
#include "game/services/AdsManager.h"
#include "game/services/QuillhollowHelper.h"
#include "game/sound/Common.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"
#include "game/ui/UISkinUnlock.h"

namespace {
using StartType = QuillhollowHelper::LevelStartType;

void Show(sk::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}
// Takes a handle to a component and switches the whole object it sits on, not just the component.
template <typename T>
void Show(const sk::Handle<T>& c, bool active) {
    if (c) c->sceneObject()->SetActive(active);
}
// Gives null both for a null component and for one at the top of the hierarchy; Show accepts
// either.
sk::SceneObject* ParentObject(sk::Component* c) {
    sk::Transform* parent = c ? c->transform()->parent() : nullptr;
    return parent ? parent->sceneObject() : nullptr;
}
// Once per install: true the first time `key` is asked for.
bool FirstTime(const char* key) {
    if (sk::Prefs::GetInt(key, 0) != 0) return false;
    sk::Prefs::SetInt(key, 1);
    // Saved before the caller acts, so the action is not repeated on the next start even if the
    // game ends in between.
    sk::Prefs::Save();
    return true;
}
}  // namespace

// The angle is measured from straight up to either side: 0 to 25.5 degrees gives 4, above that up
// to 63.5 gives 3, and the rest gives 2. A cursor at 30 degrees therefore pays three times.
int UIGameOver::MultiplierForAngle(float degrees) {
    if (degrees <= 25.5f) return 4;
    if (degrees <= 63.5f) return 3;
    return 2;
}

// Multiplied in 64 bits, because 1,000,000,000 times 4 does not fit an int. That product is cut to
// the largest int, and a negative one becomes 0.
int UIGameOver::CoinsTimes(int money, int multiplier) {
    const long long coins = static_cast<long long>(money) * multiplier;
    return static_cast<int>(std::clamp<long long>(coins, 0, std::numeric_limits<int>::max()));
}

// A win never takes coins away, whatever the level's table says.
int UIGameOver::LevelMoney() { return GameManager::CurrentLevel ? std::max(GameManager::CurrentLevel->Money, 0) : 0; }

void UIGameOver::Close() {
    UIWindowBase::Close();
    QuillhollowHelper::LevelClose();
}

void UIGameOver::Open(bool win, bool updateLevelIndex) {
    // A second run would pay the win again and start a second set of sequences.
    if (opened_) {
        sk::Log::Warning("UIGameOver: opened twice; the second opening is ignored");
        return;
    }
    opened_ = true;
    UIManager::CreatPlayerInfoItem(transform());
    b_IsWin = win;
    Show(Root_Win.get(), win);
    Show(Root_Lose.get(), !win);
    Is_UpdateLevelIndex = updateLevelIndex;
    const auto& level = GameManager::CurrentLevel;
    if (!level) sk::Log::Error("UIGameOver: no current level; nothing is paid");

    if (win) {
        const int money = LevelMoney();
        if (Label_Coin) Label_Coin->text = std::to_string(money);
        // Shows the highest multiplier until Update, with the cursor playing, replaces it by the
        // current one.
        if (Label_MoreCoin) Label_MoreCoin->text = std::to_string(CoinsTimes(money, 4));
        // Saved at once, after the coin bar above took the old balance: the in-level window opens
        // this window inside the batch that saves the won level, so both land in one transaction.
        GameData::StoreCoin(money, true);
        StartSequence(PayCoins());
        ShowSkinProgress(level.get());
        // FirstTime stands last on purpose: it marks its key as used when called, so it must run
        // only once the level is known to match. The rating condition below keeps the same order.
        if (level && level->Index == 3 && FirstTime("hasRegisterNotification")) NQUtils::RegisterNotification();
        if (level && level->Index == 0 && FirstTime("first_rate_show"))
            NQUtils::FirstTimeRating("", "", Common::THIS_APP_STORE_URL_LONG);
        QuillhollowHelper::Track("itemPopup", {0, std::string(), 2});
    } else {
        GameManager* manager = GameManager::Instance();
        // The hint offer needs a hint root in the level. Either the hint button or the skip button
        // is shown, never both.
        b_ShowHint = manager && manager->HintRoot;
        Show(ParentObject(HintLightTrans.get()), b_ShowHint);
        Show(Btn_Hint, b_ShowHint);
        Show(Btn_Skip, !b_ShowHint);
        if (b_ShowHint) StartSequence(HintLight());
        StartSequence(CountDown());
    }
    RequestInterstitial();
    Common::PlaySoundEffect(win ? "Common:win" : "Common:fail");
}

void UIGameOver::RequestInterstitial() {
    sk::Handle<UIGameOver> self(this);
    // Whether this window's interstitial froze the game: its close must thaw it even after the window went.
    auto froze = std::make_shared<bool>(false);
    AdsManager::ShowChartBoost(
        b_IsWin ? EInterstitialType::GameWin : EInterstitialType::GameFail,
        [self, froze] {
            // A window that is gone or closing does not freeze the game, and froze then stays
            // false.
            if (!self || self->isClosing()) return;
            *froze = true;
            SetTimeScale(true);
        },
        [self, froze] {
            // The game is thawed for a live window in any case, and for a lost one only if this
            // request froze it. A request that froze nothing leaves the time scale alone once its
            // window is gone.
            if ((self && !self->isClosing()) || *froze) SetTimeScale(false);
            *froze = false;
        });
}

// Looks the window up through UIManager instead of using a member, so the time scale can be
// restored even when no window is left. The mask is then simply skipped.
void UIGameOver::SetTimeScale(bool open) {
    sk::Time::setTimeScale(open ? 0.f : 1.f);
    UIManager* ui = UIManager::Instance();
    UIGameOver* w = ui ? ui->GetOpenWindow<UIGameOver>(EUIName::GameOver) : nullptr;
    if (!w || !w->Btn_TimeScaleMask) return;
    Show(w->Btn_TimeScaleMask, open);
    // Above everything the window moved to its root since, so the whole window waits under it.
    if (open) w->Btn_TimeScaleMask->transform()->SetAsLastSibling();
}

// While the cursor plays, the multiplier follows its angle. When it stops, the early return keeps
// the last m_CoinMultiply, which is what the reward pays.
void UIGameOver::Update() {
    if (!CoinCursor || !CoinCursor->clip || !CoinCursor->sceneObject()->activeInHierarchy() ||
        !CoinCursor->IsPlaying(CoinCursor->clip->name()))
        return;
    sk::Vector3 up = CoinCursor->transform()->up();
    // Angle is taken without its sign, so a lean to the left and one to the right score alike.
    float angle = std::fabs(sk::Vector2::Angle({up.x, up.y}, sk::Vector2::up()));
    m_CoinMultiply = MultiplierForAngle(angle);
    if (Label_MoreCoin) Label_MoreCoin->text = "+" + std::to_string(CoinsTimes(LevelMoney(), m_CoinMultiply));
}

// Open has already stored the coins; this part only presents them and then decides what follows.
// It is started before ShowSkinProgress, but its waits let Open finish, so b_IsUnlockSkin and
// m_CurrentSkin are set by the time they are read.
sk::Sequence UIGameOver::PayCoins() {
    co_await sk::EndOfFrame();
    std::optional<sk::Vector3> from;
    if (Label_Coin) from = Label_Coin->transform()->position();
    GameData::ShowCoin(from);
    co_await sk::WaitSeconds(kCoinCheckDelay);
    if (!b_IsUnlockSkin || !m_CurrentSkin) {
        CheckPopWin();
        co_return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    sk::Handle<UIGameOver> self(this);
    std::shared_ptr<SkinConfig> skin = m_CurrentSkin;
    auto* unlock = ui->OpenWindow<UISkinUnlock>(EUIName::SkinUnlock, [self, skin](UISkinUnlock* w) {
        // The follow-up waits until the unlock window reports its closing, so a room upgrade
        // window does not open on top of it.
        w->OnCloseOpen = [self] {
            if (self) self->CheckPopWin();
        };
        w->Open(skin, false);
    });
    // If the unlock window could not be opened, no closing will be reported, so the check runs
    // here.
    if (!unlock) CheckPopWin();
}

// Hides the block when all skins are owned, when the level adds no progress or when a needed table
// is absent. Otherwise it picks the skin on offer, shows the stored progress and, if this win
// counts, adds to it.
void UIGameOver::ShowSkinProgress(const LevelConfig* level) {
    sk::SceneObject* block = ParentObject(Im_SkinProgress.get());
    SkinManager* skins = SkinManager::Instance();
    SkinSetting* table = skins ? SkinSetting::Instance() : nullptr;
    const int count = table ? static_cast<int>(table->Skins.size()) : 0;
    if (!skins || !level || skins->GetOwnSkinCount() >= count || level->AddSkinProgress < 1) {
        Show(block, false);
        return;
    }
    // The first skin not owned from the offered index on, then from the start.
    const int from = std::clamp(skins->ShowIndexValue(), 0, count);
    m_CurrentSkin.reset();
    // Two passes make the search wrap around. With 5 skins and an offered index of 3 it tries 3
    // and 4, then 0, 1 and 2. An index equal to the count empties the first pass and starts from
    // 0.
    for (int pass = 0; pass < 2 && !m_CurrentSkin; ++pass)
        for (int i = pass == 0 ? from : 0; i < (pass == 0 ? count : from); ++i) {
            const auto& skin = table->Skins[static_cast<std::size_t>(i)];
            if (skin && !skins->CheckSkinOwn(skin->Key())) {
                m_CurrentSkin = skin;
                break;
            }
        }
    if (!m_CurrentSkin) {
        Show(block, false);
        return;
    }
    Show(block, true);
    auto icon = sk::Resources::Load<sk::SpriteAsset>(m_CurrentSkin->Icon());
    if (Im_SkinIconBG) Im_SkinIconBG->sprite = icon;
    if (Im_SkinIconFG) Im_SkinIconFG->sprite = icon;
    // Read before AddProgress changes it, because the motion needs the old value to start from.
    m_OldSkinProgress = static_cast<float>(skins->CurrentProgressValue());
    SetSkinProgress(m_OldSkinProgress);
    // When the level index is not updated, the bar is shown as it stands and nothing is added.
    if (!Is_UpdateLevelIndex) return;
    const int newProgress = skins->AddProgress(level->AddSkinProgress);
    StartSequence(SkinProgressMotion(newProgress));
    if (newProgress >= 100) {
        b_IsUnlockSkin = true;
        // Moves the offer past this skin. After the last one the index equals the count, which the
        // clamp above accepts and the second pass wraps to the start.
        skins->SetShowSkinIndex(table->GetSkinIndex(m_CurrentSkin->Key()) + 1);
    }
}

void UIGameOver::SetSkinProgress(float value) {
    if (Im_SkinProgress) Im_SkinProgress->fillAmount = value / 100.f;
    if (Im_SkinIconFG) Im_SkinIconFG->fillAmount = value / 100.f;
    if (Label_SkinProgress) Label_SkinProgress->text = std::to_string(static_cast<int>(value)) + "%";
}

sk::Sequence UIGameOver::SkinProgressMotion(int newProgress) {
    co_await sk::WaitSeconds(kAnnounceDelay);
    float elapsed = 0.f;
    while (elapsed < 0.5f) {
        elapsed += sk::Time::deltaTime();
        // Doubling the time maps half a second to the range 0 to 1. From 40 to 60 percent, 0.25
        // seconds gives 0.5 and the bar stands at 50.
        const float t = std::clamp(elapsed * 2.f, 0.f, 1.f);
        SetSkinProgress(std::floor(sk::Mathf::Lerp(m_OldSkinProgress, static_cast<float>(newProgress), t)));
        co_await sk::NextFrame();
    }
    SetSkinProgress(static_cast<float>(newProgress));
}

// Works in mode C only. It either stores where Continue should go or opens the room upgrade window
// at once; in the other cases Continue takes its normal path.
void UIGameOver::CheckPopWin() {
    if (GameData::ABGameType != GameData::GameModeType::Mode_C) return;
    const LevelConfig* level = GameManager::CurrentLevel.get();
    if (!level) return;
    using Mode = RoomSceneManager::EOpenMode;
    auto goRoom = [](Mode mode) {
        return [mode](std::shared_ptr<LevelConfig> next) { RoomSceneManager::SetSceneOpenState(mode, std::move(next)); };
    };
    // Index counts one below the opening level: if the room opens at 5, the win at index 4 leads
    // there.
    if (static_cast<float>(level->Index) == GameSetting::RoomOpenLevel() - 1.f) {
        GoNextEvent = goRoom(Mode::Normal);
    } else if (level->PopWinType == ELevelPopWin::RoomHero) {
        RoomDataManager* data = RoomDataManager::Instance();
        const HeroConfig* hero = level->RoomHero.get();
        // The size is cast to int before 1 is taken off, so an empty LevelUp gives -1 instead of a
        // huge unsigned number. With 4 entries the hero qualifies at levels 0 to 2.
        if (hero && data && data->GetVisitorLevel(hero->Key()) < static_cast<int>(hero->LevelUp.size()) - 1)
            GoNextEvent = goRoom(Mode::Money);
    } else if (level->PopWinType == ELevelPopWin::RoomUpgrade) {
        RoomSetting* setting = RoomSetting::Instance();
        if (setting && !setting->CheckNormalItemOwnAll())
            if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIWindowBase>(EUIName::RoomUpgrade);
    }
}

sk::Sequence UIGameOver::HintLight() {
    if (!HintLightTrans) co_return;
    // Moved to the window's root with its world position kept, so the flight starts where the
    // light was seen.
    HintLightTrans->SetParent(transform(), true);
    const sk::Vector3 start = HintLightTrans->position();
    co_await sk::WaitSeconds(kAnnounceDelay);
    // The light's parent is now the window's root: its default clip shows the light.
    if (auto* show = GetComponent<sk::Animation>()) show->Play();
    co_await sk::WaitSeconds(kAnnounceDelay);
    float elapsed = 0.f;
    while (elapsed < kLightFlight) {
        if (!b_PauseCountDown) {
            if (HintLightTrans && LightEndTrans) {
                // The elapsed seconds serve directly as the fraction. After 0.5 seconds the light
                // is halfway and its scale is 0.8. A paused countdown holds the light in place
                // too.
                HintLightTrans->setPosition(sk::Vector3::Lerp(start, LightEndTrans->position(), elapsed));
                float s = sk::Mathf::Lerp(0.6f, 1.f, elapsed);
                HintLightTrans->setLocalScale({s, s, s});
            }
            elapsed += sk::Time::deltaTime();
        }
        co_await sk::NextFrame();
    }
    if (!Btn_Hint) co_return;
    if (auto* pulse = Btn_Hint->GetComponent<sk::Animation>()) pulse->Play();
    // From here on the light is a child of the button and moves and scales with it.
    if (HintLightTrans) HintLightTrans->SetParent(Btn_Hint->transform(), true);
}

sk::Sequence UIGameOver::CountDown() {
    float t = kCountDownSeconds;
    while (t > 0.f) {
        if (!b_PauseCountDown) {
            if (Im_CountDown) Im_CountDown->fillAmount = t / kCountDownSeconds;
            // Rounded up, so 2.3 seconds left reads 3 and the label does not show 0 while time
            // remains.
            if (Label_CountDown) Label_CountDown->text = std::to_string(static_cast<int>(std::ceil(t)));
            // Scaled time: the countdown stands still while the game is paused for an interstitial.
            t -= sk::Time::deltaTime();
        }
        co_await sk::NextFrame();
    }
    // A button may have closed the window earlier in this frame and opened its own next screen.
    if (isClosing()) co_return;
    UIGamePlay::GameLevelStartType = StartType::FailAutoReplay;
    UIPreloading::ShowForLevel(GameManager::CurrentLevel);
}

void UIGameOver::ButtonEvent_MoreCoin() {
    if (isClosing()) return;
    QuillhollowHelper::Track("itemPopup", {1, std::string(), 2});
    // Stopping the cursor fixes the multiplier for the length of the video; without a reward it
    // plays again.
    if (CoinCursor) CoinCursor->Stop();
    sk::Handle<UIGameOver> self(this);
    AdsManager::ShowRewardAds(ERewardVideoType::GameOverMoreCoin, nullptr, [self](bool rewarded) {
        if (!self || self->isClosing()) return;
        if (!rewarded) {
            if (self->CoinCursor) self->CoinCursor->Play();
            return;
        }
        QuillhollowHelper::Track("itemPopup", {2, std::string(), 2, self->m_CoinMultiply});
        std::optional<sk::Vector3> from;
        if (self->Btn_MoreCoin) from = self->Btn_MoreCoin->transform()->position();
        // Paid on top of the win stored by Open: with 50 coins and a multiplier of 3, 150 are
        // added and the level brings 200 in all.
        GameData::SetCoin(CoinsTimes(LevelMoney(), self->m_CoinMultiply), from, true);
        Show(self->Btn_MoreCoin, false);
    });
    ButtonFeedback();
}

void UIGameOver::ButtonEvent_Replay() {
    if (isClosing()) return;
    ButtonFeedback();
    Close();
    UIGamePlay::GameLevelStartType = StartType::WinReplay;
    UIPreloading::ShowForLevel(GameManager::CurrentLevel);
}

void UIGameOver::ButtonEvent_Continue() {
    if (isClosing()) return;
    ButtonFeedback();
    Close();
    // A destination left by CheckPopWin replaces the normal step to the next level.
    if (GoNextEvent) {
        std::shared_ptr<LevelConfig> next;
        LevelSetting* table = LevelSetting::Instance();
        LevelConfig* wanted = table && GameManager::CurrentLevel ? table->GetLevelByIndex(GameManager::CurrentLevel->Index + 1) : nullptr;
        // The table returns a plain pointer while the event takes shared ownership, so the owning
        // entry with the same address is looked up. If there is no next level, the event receives
        // null.
        if (table)
            for (const auto& l : table->Levels())
                if (l.get() == wanted) next = l;
        // Taken out of the member before the call, so it can run only once and does not depend on
        // the member while running.
        auto go = std::move(GoNextEvent);
        GoNextEvent = nullptr;
        go(next);
        return;
    }
    UIGamePlay::GameLevelStartType = StartType::WinContinue;
    UIPreloading::ShowForLevel(nullptr);
}

// The countdown is paused only if the ad service reports a shown video, and runs on otherwise. A
// video without a reward resumes it; a rewarded one moves the level index before the next level is
// asked for.
void UIGameOver::ButtonEvent_Skip() {
    if (isClosing()) return;
    sk::Handle<UIGameOver> self(this);
    bool shown = AdsManager::ShowRewardAds(ERewardVideoType::GameOverSkip, nullptr, [self](bool rewarded) {
        if (!self || self->isClosing()) return;
        if (!rewarded) {
            self->b_PauseCountDown = false;
            return;
        }
        self->Close();
        UIGamePlay::UpdateLevelIndex();
        UIGamePlay::GameLevelStartType = StartType::FailSkip;
        UIPreloading::ShowForLevel(nullptr);
    });
    if (shown) b_PauseCountDown = true;
    ButtonFeedback();
}

// Works like the skip, but a reward reloads the same level with its own start type and leaves the
// level index alone.
void UIGameOver::ButtonEvent_Hint() {
    if (isClosing()) return;
    sk::Handle<UIGameOver> self(this);
    bool shown = AdsManager::ShowRewardAds(ERewardVideoType::GameOverHint, nullptr, [self](bool rewarded) {
        if (!self || self->isClosing()) return;
        if (!rewarded) {
            self->b_PauseCountDown = false;
            return;
        }
        self->Close();
        UIGamePlay::GameLevelStartType = StartType::GameOverHintReplay;
        UIPreloading::ShowForLevel(GameManager::CurrentLevel);
    });
    if (shown) b_PauseCountDown = true;
    ButtonFeedback();
}

void UIGameOver::ButtonEvent_GiveUpSkip() {
    if (isClosing()) return;
    ButtonFeedback();
    Close();
    UIGamePlay::GameLevelStartType = StartType::FailClickReplay;
    UIPreloading::ShowForLevel(GameManager::CurrentLevel);
}

void UIGameOver::ButtonEvent_Main() {
    if (isClosing()) return;
    ButtonFeedback();
    Close();
    if (UIManager* ui = UIManager::Instance()) ui->ReturnMainMenu(nullptr);
}

void UIGameOver::ButtonEvent_Rate() {
    if (isClosing()) return;
    // The click sound comes from the button's ButtonSoundEffect.
    NQUtils::OpenURL(Common::THIS_APP_STORE_URL_LONG);
}

void UIGameOver::ButtonEvent_Share() {
    if (isClosing()) return;
    ButtonFeedback();
    UIManager::GameShare();
}

// The click sound comes from the button's ButtonSoundEffect; there is no leaderboard to open.
void UIGameOver::ButtonEvent_Rank() {}

// Thawing the game is always safe, closing or not.
void UIGameOver::ButtonEvent_ResetTimeScale() { SetTimeScale(false); }

// The strings are the names the engine knows these members by. Renaming a member in C++ does not
// change its string.
SK_REGISTER(UIGameOver) {
    sk::RegisterComponent<UIGameOver, UIWindowBase>("UIGameOver")
        .Field("Root_Win", &UIGameOver::Root_Win)
        .Field("Root_Lose", &UIGameOver::Root_Lose)
        .Field("HintLightTrans", &UIGameOver::HintLightTrans)
        .Field("LightEndTrans", &UIGameOver::LightEndTrans)
        .Field("Label_Coin", &UIGameOver::Label_Coin)
        .Field("Label_CountDown", &UIGameOver::Label_CountDown)
        .Field("Label_SkinProgress", &UIGameOver::Label_SkinProgress)
        .Field("Label_MoreCoin", &UIGameOver::Label_MoreCoin)
        .Field("Im_CountDown", &UIGameOver::Im_CountDown)
        .Field("Im_SkinProgress", &UIGameOver::Im_SkinProgress)
        .Field("Im_SkinIconBG", &UIGameOver::Im_SkinIconBG)
        .Field("Im_SkinIconFG", &UIGameOver::Im_SkinIconFG)
        .Field("Btn_TimeScaleMask", &UIGameOver::Btn_TimeScaleMask)
        .Field("Btn_Hint", &UIGameOver::Btn_Hint)
        .Field("Btn_Skip", &UIGameOver::Btn_Skip)
        .Field("Btn_MoreCoin", &UIGameOver::Btn_MoreCoin)
        .Field("CoinCursor", &UIGameOver::CoinCursor)
        .Method("ButtonEvent_MoreCoin", &UIGameOver::ButtonEvent_MoreCoin)
        .Method("ButtonEvent_Replay", &UIGameOver::ButtonEvent_Replay)
        .Method("ButtonEvent_Continue", &UIGameOver::ButtonEvent_Continue)
        .Method("ButtonEvent_Skip", &UIGameOver::ButtonEvent_Skip)
        .Method("ButtonEvent_Hint", &UIGameOver::ButtonEvent_Hint)
        .Method("ButtonEvent_GiveUpSkip", &UIGameOver::ButtonEvent_GiveUpSkip)
        .Method("ButtonEvent_Main", &UIGameOver::ButtonEvent_Main)
        .Method("ButtonEvent_Rate", &UIGameOver::ButtonEvent_Rate)
        .Method("ButtonEvent_Share", &UIGameOver::ButtonEvent_Share)
        .Method("ButtonEvent_Rank", &UIGameOver::ButtonEvent_Rank)
        .Method("ButtonEvent_ResetTimeScale", &UIGameOver::ButtonEvent_ResetTimeScale);
}
