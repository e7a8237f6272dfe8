/*
 * Drives the window over a level from its first frame to its result. Start subscribes to the level
 * manager, builds the stage points and only then starts the game; from there the manager's events
 * light points, hide buttons and finally close this window and open the game-over one. Game modes
 * reach ShowTips through a static hook that Awake installs and OnDestroy takes down. The static
 * GameLevelStartType carries the reason for a start from one window to the next: the code that
 * leaves a level writes it, and the next Start reports it, keeps a copy in lastStartType and
 * clears it.
 */
#include "game/ui/UIGamePlay.h"

#include "engine/core/StaticResets.h"
#include "game/ui/UIGameOver.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "game/data/GameData.h"
#include "game/data/LevelDataManager.h"
#include "game/data/LevelSetting.h"
#include "game/data/LocalizationSetting.h"
#include "game/levels/GModeBase.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"

namespace {

using StartType = QuillhollowHelper::LevelStartType;

// The modes' tip hook while this window lives. `owner` only tells whose hook it is; the window is
// reached through the handle, which tests false once it is gone.
struct TipsHook {
    sk::Handle<UIGamePlay> window;
    const UIGamePlay* owner = nullptr;
    void operator()(GModeBase&) const {
        if (window) window->ShowTips();
    }
};

// Falls back to the key itself, so without a localization table a label shows for example "3002"
// instead of staying empty.
std::string Localized(const std::string& key) {
    LocalizationSetting* texts = LocalizationSetting::Instance();
    return texts ? texts->GetString(key) : key;
}

void SetShown(const sk::Handle<sk::ui::Button>& button, bool shown) {
    if (button) button->sceneObject()->SetActive(shown);
}

}  // namespace

void UIGamePlay::Awake() {
    UIWindowBase::Awake();
    s_instance = this;
    // The handler is one static slot, so a newer window simply replaces the hook of an older one.
    // Setting it in Awake has it in place before Start calls GameStart.
    GModeBase::ShowTipsHandler = TipsHook{sk::Handle<UIGamePlay>(this), this};
}

void UIGamePlay::Start() {
    QuillhollowHelper::LevelOpen();
    // Handlers hold the window weakly: the manager may raise an event after the window is gone.
    sk::Handle<UIGamePlay> self(this);
    manager_ = GameManager::Instance();
    if (manager_) {
        startToken_ = manager_->OnLevelStart.Add([self] {
            if (self) self->OnLevelStart();
        });
        modeOverToken_ = manager_->OnLevelModeOver.Add([self] {
            if (self) self->OnLevelModeOver();
        });
        gameOverToken_ = manager_->OnGameOver.Add([self](bool isWin) {
            if (self) self->OnGameOver(isWin);
        });
    } else {
        sk::Log::Error("GamePlay: the scene has no level manager");
    }

    UIManager::CreatPlayerInfoItem(transform());

    // The points must exist before GameStart, because OnLevelStart looks them up by position among
    // the children of Root_LevelPoint. Without a manager the count is 0 and none are made.
    const int stages = manager_ ? manager_->TotalIndex() : 0;
    if (Obj_LevelPoint && Root_LevelPoint)
        for (int i = 0; i < stages; ++i)
            if (sk::SceneObject* point = sk::SceneObject::Instantiate(Obj_LevelPoint.get(), Root_LevelPoint.get()))
                point->SetActive(true);

    const std::shared_ptr<LevelConfig> level = GameManager::CurrentLevel;
    if (!level) sk::Log::Error("GamePlay: no level is being played");
    // Index counts from 0 and the label from 1, so the level with Index 0 is shown as 1.
    if (Label_Level && level) Label_Level->text = sk::TextFormat::Format(Localized("2004"), level->Index + 1);

    if (manager_) manager_->GameStart();

    if (level) {
        // The mode's number builds both keys: mode 2 takes the text "3002" and the sprite
        // "tips_icon_2".
        const int mode = static_cast<int>(level->Mode);
        if (Label_Tips) Label_Tips->text = Localized(std::to_string(mode + 3000));
        if (Im_Tips && m_Atlas) Im_Tips->sprite = m_Atlas->GetSprite("tips_icon_" + std::to_string(mode));
    }

    if (sk::SceneObject* panel = TipsPanel()) panel->SetActive(false);
    SetShown(Btn_Skip, false);
    SetShown(Btn_Replay, false);
    SetShown(Btn_Hint, false);

    // The start type is reported and copied before it is cleared. UpdateLevelIndex still needs the
    // copy when the level ends, and the reset to None keeps this reason from being reported again
    // for a later start that sets none.
    QuillhollowHelper::LevelStart(GameLevelStartType);
    lastStartType = GameLevelStartType;
    b_IsShowHint = GameLevelStartType == StartType::GameOverHintReplay;
    GameLevelStartType = StartType::None;
}

sk::SceneObject* UIGamePlay::TipsPanel() const {
    if (!Label_Tips) return nullptr;
    sk::Transform* parent = Label_Tips->transform()->parent();
    return parent ? parent->sceneObject() : nullptr;
}

void UIGamePlay::Update() {
    sk::SceneObject* panel = TipsPanel();
    if (!panel || !panel->activeSelf() || !b_IsShowTips || sk::Input::touchCount() <= 0) return;
    // Dropped before the sequence starts, so the following frames of the same touch do not start a
    // second hide.
    b_IsShowTips = false;
    hideTips_ = StartSequence(HideTipsLater());
}

sk::Sequence UIGamePlay::HideTipsLater() {
    co_await sk::WaitSeconds(1.f);
    // The id is cleared as soon as the wait is over, so a later ShowTips does not try to stop a
    // sequence that has already done its work.
    hideTips_ = 0;
    if (sk::SceneObject* panel = TipsPanel()) panel->SetActive(false);
}

void UIGamePlay::ShowTips() {
    // A hide still pending from the last mode's touch would take this mode's tip away untouched.
    if (hideTips_) StopSequence(hideTips_);
    hideTips_ = 0;
    b_IsShowTips = true;
    if (sk::SceneObject* panel = TipsPanel()) panel->SetActive(true);
    SetShown(Btn_Replay, true);
    // The flag is set by a start as GameOverHintReplay or by a rewarded hint video, and nothing
    // clears it while the window lives. Every later tip then brings the hint at once, and this
    // branch does not show Hint and Skip again.
    if (b_IsShowHint) {
        if (manager_) manager_->ActiveHint();
    } else {
        SetShown(Btn_Hint, true);
        SetShown(Btn_Skip, true);
    }
}

void UIGamePlay::OnLevelStart() {
    if (!manager_ || !Root_LevelPoint) return;
    const int now = manager_->NowIndex();
    // NowIndex is used directly as a child position: with three children 0 to 2 are accepted and 3
    // is ignored.
    if (now < 0 || now >= static_cast<int>(Root_LevelPoint->childCount())) return;
    sk::Transform* point = Root_LevelPoint->GetChild(static_cast<std::size_t>(now));
    if (sk::Transform* mark = point ? point->GetChild(0) : nullptr) mark->sceneObject()->SetActive(true);
}

void UIGamePlay::OnLevelModeOver() {
    // Replay stays available between stages; Skip and Hint return with the next ShowTips unless
    // the hint is already granted.
    SetShown(Btn_Skip, false);
    SetShown(Btn_Hint, false);
}

void UIGamePlay::ButtonEvent_Hint() {
    sk::Handle<UIGamePlay> self(this);
    AdsManager::ShowRewardAds(ERewardVideoType::GamePlayHint, nullptr, [self](bool rewarded) {
        if (!rewarded || !self) return;
        self->b_IsShowHint = true;
        SetShown(self->Btn_Hint, false);
        if (self->manager_) self->manager_->ActiveHint();
    });
    ButtonFeedback();
}

void UIGamePlay::ButtonEvent_Skip() {
    sk::Handle<UIGamePlay> self(this);
    AdsManager::ShowRewardAds(ERewardVideoType::GamePlaySkip, nullptr, [self](bool rewarded) {
        if (!rewarded || !self) return;
        // Progress moves while CurrentLevel still names the skipped level, and the start type is
        // written before the load so that the next window's Start finds it.
        UpdateLevelIndex();
        QuillhollowHelper::LevelEnd(QuillhollowHelper::LevelEndType::GamePlaySkip);
        GameLevelStartType = StartType::GamePlaySkip;
        UIPreloading::ShowForLevel(nullptr);
    });
    ButtonFeedback();
}

void UIGamePlay::ButtonEvent_Replay() {
    QuillhollowHelper::LevelEnd(QuillhollowHelper::LevelEndType::GamePlayReplay);
    GameLevelStartType = StartType::GamePlayReplay;
    UIPreloading::ShowForLevel(GameManager::CurrentLevel);
    AdsManager::ShowChartBoost(EInterstitialType::GamePlayReplay, nullptr, nullptr);
    ButtonFeedback();
}

void UIGamePlay::OnGameOver(bool isWin) {
    // With no manager there are no further stages to wait for, so the outcome counts as that of
    // the last stage.
    const bool lastStage = !manager_ || manager_->IsEnd();
    // The won level and the coins the game-over window pays for it are one save: a kill between two
    // saves must never keep the one without the other.
    sk::Prefs::Batch oneSave;
    bool updateLevelIndex = false;
    if (isWin && lastStage) {
        const auto& level = GameManager::CurrentLevel;
        // Compared before UpdateLevelIndex moves the saved index. Winning level 4 with 4 saved
        // gives true, but after the move to 5 the same test would give false; replaying level 2
        // with 4 saved gives false.
        updateLevelIndex = level && level->Index >= GameData::GetLevelIndex();
        UpdateLevelIndex();
    }
    // In a level of three stages, winning the first or second leaves the window open, while a loss
    // goes on to the result at any stage.
    if (isWin && !lastStage) return;
    Close();
    QuillhollowHelper::LevelEnd(isWin ? QuillhollowHelper::LevelEndType::Win : QuillhollowHelper::LevelEndType::Fail);
    OpenGameOver(isWin, updateLevelIndex);
}

void UIGamePlay::OpenGameOver(bool isWin, bool updateLevelIndex) {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->OpenWindow<UIGameOver>(EUIName::GameOver, [isWin, updateLevelIndex](UIGameOver* w) { w->Open(isWin, updateLevelIndex); });
}

void UIGamePlay::Close() {
    UIWindowBase::Close();
    Unsubscribe();
}

// Runs from both Close and OnDestroy. A token of 0 means not subscribed, so zeroing them makes the
// second call harmless, and the manager may already be gone by then.
void UIGamePlay::Unsubscribe() {
    if (manager_) {
        if (startToken_) manager_->OnLevelStart.Remove(startToken_);
        if (modeOverToken_) manager_->OnLevelModeOver.Remove(modeOverToken_);
        if (gameOverToken_) manager_->OnGameOver.Remove(gameOverToken_);
    }
    startToken_ = modeOverToken_ = gameOverToken_ = 0;
}

void UIGamePlay::ClearTipsHook() {
    // target yields null when the slot is empty or holds another kind of callable. The owner test
    // keeps an old window, destroyed after a new one's Awake, from removing the new window's hook.
    const TipsHook* hook = GModeBase::ShowTipsHandler.target<TipsHook>();
    if (hook && hook->owner == this) GModeBase::ShowTipsHandler = nullptr;
}

void UIGamePlay::OnDestroy() {
    Unsubscribe();
    ClearTipsHook();
}

void UIGamePlay::UpdateLevelIndex() {
    const auto& level = GameManager::CurrentLevel;
    LevelSetting* table = LevelSetting::Instance();
    if (!level || !table) return;
    const auto levels = table->Levels();
    const int index = level->Index;
    const int count = static_cast<int>(levels.size());
    // Index doubles as the position in the list, so a negative one is refused before anything is
    // saved.
    if (index < 0) {
        sk::Log::Error("UpdateLevelIndex: the level has no place in the list (Index " + std::to_string(index) + ")");
        return;
    }
    // The progress keys move together.
    sk::Prefs::Batch oneSave;
    if (LevelDataManager* data = LevelDataManager::Instance()) data->SetLevelClear(index);
    // In a list of 50, clearing index 10 saves the Index of entry 11, or plain 11 if that entry is
    // null, and 11 as last played. Clearing index 49 has no next entry: it saves 50, one past the
    // end, and sets last played back to 0.
    if (index < count - 1) {
        const auto& next = levels[static_cast<std::size_t>(index + 1)];
        GameData::SetLevelIndex(next ? next->Index : index + 1);
        GameData::SetLevelLastPlay(index + 1);
    } else {
        GameData::SetLevelIndex(count);
        GameData::SetLevelLastPlay(0);
        if (lastStartType != QuillhollowHelper::LevelStartType::WinReplay) GameData::SetLevelClearTimes(false);
    }
}

void UIGamePlay::ResetForTests() {
    GameLevelStartType = lastStartType = QuillhollowHelper::LevelStartType::None;
    s_instance.reset();
    GModeBase::ShowTipsHandler = nullptr;
}

SK_REGISTER(UIGamePlay) {
    sk::RegisterComponent<UIGamePlay, UIWindowBase>("UIGamePlay")
        .Field("Obj_LevelPoint", &UIGamePlay::Obj_LevelPoint)
        .Field("m_Atlas", &UIGamePlay::m_Atlas)
        .Field("Root_LevelPoint", &UIGamePlay::Root_LevelPoint)
        .Field("Btn_Skip", &UIGamePlay::Btn_Skip)
        .Field("Btn_Replay", &UIGamePlay::Btn_Replay)
        .Field("Btn_Hint", &UIGamePlay::Btn_Hint)
        .Field("Label_Level", &UIGamePlay::Label_Level)
        .Field("Label_Tips", &UIGamePlay::Label_Tips)
        .Field("Im_Tips", &UIGamePlay::Im_Tips)
        .Method("ButtonEvent_Skip", &UIGamePlay::ButtonEvent_Skip)
        .Method("ButtonEvent_Hint", &UIGamePlay::ButtonEvent_Hint)
        .Method("ButtonEvent_Replay", &UIGamePlay::ButtonEvent_Replay);
}

SK_REGISTER(UIGamePlayStatics) {
    // These statics outlive every window, so a reset has to clear them explicitly.
    sk::StaticResets::Add([] {
        UIGamePlay::ResetForTests();
    });
}
