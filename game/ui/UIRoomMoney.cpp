/*
 * Offers the current level's hero as a visitor, or a level up for one already visiting, in return
 * for a video. Show places the dialog over the room corner, works out which offer applies and sets
 * offered_. The matching button plays the video, and a reward leads to Rewarded, which saves the
 * gain and schedules Close. Close hands isUnlock to QuitModeMoney, whose callback opens the room
 * window, so isUnlock has to be set before closing.
 */
#include "game/ui/UIRoomMoney.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/data/GameData.h"
#include "game/levels/GameManager.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomSceneManager.h"
#include "game/meta/RoomText.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"

namespace {
void SetShown(const sk::Handle<sk::ui::Button>& b, bool shown) {
    if (b) b->sceneObject()->SetActive(shown);
}
bool Shown(const sk::Handle<sk::ui::Button>& b) { return b && b->sceneObject()->activeSelf(); }
}  // namespace

void UIRoomMoney::Start() { StartSequence(Show()); }

sk::Sequence UIRoomMoney::Show() {
    UIManager::CreatPlayerInfoItem(transform());
    if (Dialog) Dialog->sceneObject()->SetActive(false);
    // Both offers start hidden, and they stay so when there is no hero, no data or no higher level
    // to reach.
    SetShown(Btn_VideoUnlcok, false);
    SetShown(Btn_VideoLevelUp, false);
    RoomSceneManager* manager = RoomSceneManager::Instance();
    sk::Transform* corner = manager && manager->RootMoney ? manager->RootMoney->transform() : nullptr;
    if (Dialog && corner) {
        sk::Transform* anchor = corner->Find("Dialog");
        auto* rect = dynamic_cast<sk::ui::RectTransform*>(transform());
        UIManager* ui = UIManager::Instance();
        if (anchor && rect && sk::Camera::main()) {
            // The anchor lives in the world and the dialog in the window, so the position goes
            // from world to screen and then into this window's local space.
            const sk::Vector2 screen = sk::ui::RectTransformUtility::WorldToScreenPoint(sk::Camera::main(), anchor->position());
            sk::Vector2 local;
            if (sk::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                    *rect, screen, ui && ui->m_Camera ? ui->m_Camera.get() : nullptr, local))
                Dialog->setLocalPosition({local.x, local.y, 0.f});
        }
    }
    const LevelConfig* level = GameManager::CurrentLevel.get();
    const HeroConfig* hero = level ? level->RoomHero.get() : nullptr;
    RoomDataManager* data = RoomDataManager::Instance();
    if (hero && data && !hero->LevelUp.empty()) {
        // A negative level means not invited yet. With three LevelUp entries top is 2: level -1
        // offers entry 0 as an invitation, level 1 offers entry 2 as a level up, and level 2 gets
        // no offer.
        const int lv = data->GetVisitorLevel(hero->Key());
        const int top = static_cast<int>(hero->LevelUp.size()) - 1;
        if (lv < top) {
            // The hero is shown as it will look after the video, hence lv + 1.
            const std::string model = hero->LevelUp[static_cast<std::size_t>(lv + 1)].ModelName;
            sk::Transform* visitor = corner ? corner->Find("Visitor") : nullptr;
            if (auto tpl = sk::Resources::Load<sk::ObjectTemplate>("Hero/" + model); tpl && visitor) {
                sk::SceneObject* copy = tpl->Instantiate(visitor);
                copy->transform()->setLocalPosition({});
                if (auto* animator = copy->GetComponentInChildren<sk::Animator>(true)) animator->SetBool("idleOnly", true);
            } else {
                sk::Log::Error("UIRoomMoney: no hero model \"Hero/" + model + "\" or visitor place");
            }
            SetShown(Btn_VideoUnlcok, lv < 0);
            SetShown(Btn_VideoLevelUp, lv >= 0);
            if (Label_Dialog)
                Label_Dialog->text = RoomText::Get(Shown(Btn_VideoLevelUp) ? RoomText::VisitorLevelUp : RoomText::VisitorInvite);
            offered_ = true;
        }
    }
    co_await sk::WaitSeconds(2.f);
    // Only an offer has something to say: a hero at its top level asks for nothing.
    if (Dialog) Dialog->sceneObject()->SetActive(offered_);
}

void UIRoomMoney::Rewarded(bool unlock) {
    const LevelConfig* level = GameManager::CurrentLevel.get();
    const std::shared_ptr<HeroConfig> hero = level ? level->RoomHero : nullptr;
    RoomDataManager* data = RoomDataManager::Instance();
    // rewarded_ lets one reward through per window, and it is set only once the hero and the data
    // are known to exist.
    if (rewarded_ || isClosing() || !hero || !data) return;
    rewarded_ = true;
    const sk::Handle<sk::ui::Button>& button = unlock ? Btn_VideoUnlcok : Btn_VideoLevelUp;
    std::optional<sk::Vector3> from;
    if (button) from = button->transform()->position();
    {
        sk::Prefs::Batch batch;  // the hero and its coins are saved together
        if (unlock) data->AddVisitor(hero->Key());
        else data->AddVisitorLevel(hero->Key(), 1);
        GameData::StoreCoin(kVideoCoins, true);
    }
    // The batch's block has ended here, so the batch is closed by the time the coins are shown.
    GameData::ShowCoin(from);
    if (unlock) isUnlock = true;
    if (RoomSceneManager* manager = RoomSceneManager::Instance()) manager->UpdateRoomHero(hero.get());
    // With the used button off and Btn_NoThanks hidden, the window waits out its last second
    // before Close.
    if (button) button->setInteractable(false);
    SetShown(Btn_NoThanks, false);
    Invoke("Close", 1.f);
}

void UIRoomMoney::ButtonEvent_VideoUnlock() {
    ButtonFeedback();
    // The video may outlast the window, so the callback holds a handle and tests it instead of
    // using this.
    sk::Handle<UIRoomMoney> self(this);
    AdsManager::ShowRewardAds(ERewardVideoType::RoomHeroUnlock, nullptr, [self](bool rewarded) {
        if (rewarded && self) self->Rewarded(true);
    });
}

void UIRoomMoney::ButtonEvent_VideoLevelUp() {
    ButtonFeedback();
    sk::Handle<UIRoomMoney> self(this);
    AdsManager::ShowRewardAds(ERewardVideoType::RoomHeroLevelUp, nullptr, [self](bool rewarded) {
        if (rewarded && self) self->Rewarded(false);
    });
}

void UIRoomMoney::ButtonEvent_NoThanks() {
    ButtonFeedback();
    Close();
}

void UIRoomMoney::Close() {
    // Close can come from Btn_NoThanks and from the timed call; this keeps QuitModeMoney to one
    // run.
    if (isClosing()) return;
    UIWindowBase::Close();
    if (RoomSceneManager* manager = RoomSceneManager::Instance())
        manager->QuitModeMoney([] {
            if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIWindowBase>(EUIName::Room);
        }, isUnlock);
}

// Close is registered by name to match the Invoke in Rewarded.
SK_REGISTER(UIRoomMoney) {
    sk::RegisterComponent<UIRoomMoney, UIWindowBase>("UIRoomMoney")
        .Field("Dialog", &UIRoomMoney::Dialog)
        .Field("Btn_VideoUnlcok", &UIRoomMoney::Btn_VideoUnlcok)
        .Field("Btn_VideoLevelUp", &UIRoomMoney::Btn_VideoLevelUp)
        .Field("Btn_NoThanks", &UIRoomMoney::Btn_NoThanks)
        .Field("Label_VideoMoney", &UIRoomMoney::Label_VideoMoney)
        .Field("Label_Dialog", &UIRoomMoney::Label_Dialog)
        .Method("ButtonEvent_VideoUnlock", &UIRoomMoney::ButtonEvent_VideoUnlock)
        .Method("ButtonEvent_VideoLevelUp", &UIRoomMoney::ButtonEvent_VideoLevelUp)
        .Method("ButtonEvent_NoThanks", &UIRoomMoney::ButtonEvent_NoThanks)
        .Method("Close", &UIRoomMoney::Close);
}
