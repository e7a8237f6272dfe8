/*
 * Runs a card that offers a room item for coins or a video, or a placeholder when there is no
 * item. Init binds the unit, UpdateState refreshes lock, price and background, and SetVideo turns
 * the card into a video offer. A click goes through the lock, coin or video checks, and once
 * RoomDataManager has recorded the item, GetItem closes the card and passes the unit on to the
 * room. The used_ flag ends the card's life as a button, since the object lingers until its
 * closing clip is over.
 */
#include "game/ui/PartRoomItem.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/data/GameData.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomItemUnit.h"
#include "game/meta/RoomSceneManager.h"
#include "game/meta/RoomText.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRoom.h"
#include "game/ui/UIWindowBase.h"

namespace {
// The saved count lives under this key; another key would start it again from 0.
constexpr const char* kGetTimesKey = "_RoomItemGetTimes_";
constexpr const char* kCloseClip = "UIMuseum_Item_Close";

void LockTip(const RoomItemConfig& item) {
    if (item.UnlockLevel) UIManager::CreatFloatingTips(RoomText::Format(RoomText::LockedLevelTip, std::to_string(item.UnlockLevel->Index + 1)));
    else UIManager::CreatFloatingTips(RoomText::Get(RoomText::LockedTip));
}
}  // namespace

int PartRoomItem::TotalGetTimes() { return sk::Prefs::GetInt(kGetTimesKey, 0); }

// Saved at once, so the count doesn't wait for some later save.
void PartRoomItem::SetTotalGetTimes(int times) {
    sk::Prefs::SetInt(kGetTimesKey, times);
    sk::Prefs::Save();
}

// Switches the label's parent, so whatever surrounds the number goes with it.
void PartRoomItem::ShowPriceBadge(bool show) {
    if (Label_Price && Label_Price->transform()->parent()) Label_Price->transform()->parent()->sceneObject()->SetActive(show);
}

void PartRoomItem::Init(RoomItemUnit* unit) {
    m_Unit = unit;
    if (!unit || !unit->m_Config) {
        // A unit without a config is dropped as well, so the rest of the card treats it like no
        // unit at all.
        m_Unit.reset();
        if (Im_StayTuned) Im_StayTuned->sceneObject()->SetActive(true);
    } else {
        if (Im_StayTuned) Im_StayTuned->sceneObject()->SetActive(false);
        if (Im_Icon) {
            Im_Icon->sprite = sk::Resources::Load<sk::SpriteAsset>(unit->m_Config->Icon());
            Im_Icon->SetNativeSize();
        }
        if (Label_Price) Label_Price->text = std::to_string(unit->m_Config->Price);
    }
    UpdateState();
}

void PartRoomItem::UpdateState() {
    if (!m_Unit || !m_Unit->m_Config) {
        if (Im_Lock) Im_Lock->sceneObject()->SetActive(false);
        ShowPriceBadge(false);
        if (Im_Video) Im_Video->sceneObject()->SetActive(false);
        if (Im_GrayBG) Im_GrayBG->sceneObject()->SetActive(false);
        return;
    }
    const RoomItemConfig& item = *m_Unit->m_Config;
    if (Im_Lock) Im_Lock->sceneObject()->SetActive(item.IsLocked());
    // Follows the lock icon's update because it asks IsLockShown. A price appears only on a card
    // that is neither locked nor a video offer.
    ShowPriceBadge(!IsLockShown() && !IsVideo());
    if (Im_GrayBG) Im_GrayBG->sceneObject()->SetActive(GameData::GetCoin() < item.Price);
}

// UpdateState leaves the video icon alone while the card has an item, so the offer survives later
// refreshes.
void PartRoomItem::SetVideo() {
    if (!m_Unit) return;
    if (Im_Video) Im_Video->sceneObject()->SetActive(true);
    ShowPriceBadge(false);
}

void PartRoomItem::ButtonEvent_Click() {
    UIWindowBase::ButtonFeedback();
    UIRoom* room = UIRoom::Instance();
    if (!m_Unit || !m_Unit->m_Config || used_ || !room || !room->IsAddOver()) return;
    RoomDataManager* data = RoomDataManager::Instance();
    if (!data) return;
    const RoomItemConfig& item = *m_Unit->m_Config;
    if (data->CheckItemOwn(item.Key())) return;  // got another way while the card was shown
    // Both the lock as drawn and the lock as it stands now are tested. If the item has opened
    // since the last refresh, this tap still gives the tip, but UpdateState clears the icon and
    // the next tap can buy.
    if (IsLockShown() || item.IsLocked()) {
        LockTip(item);
        UpdateState();
        return;
    }
    if (!IsVideo()) {
        if (GameData::GetCoin() < item.Price) {
            UIManager::CreatFloatingTips(RoomText::Get(RoomText::NotEnoughCoins));
            return;
        }
        if (data->BuyItem(item.Key(), item.Price)) GetItem(false);
        return;
    }
    sk::Handle<PartRoomItem> self(this);
    const std::string key = item.Key();
    AdsManager::ShowRewardAds(ERewardVideoType::RoomVideoGetItem, nullptr, [self, key](bool rewarded) {
        // Checked again because the card may have been used or destroyed while the video ran.
        if (!rewarded || !self || self->used_) return;
        RoomDataManager* d = RoomDataManager::Instance();
        if (d && d->GrantItem(key)) self->GetItem(true);
    });
}

void PartRoomItem::GetItem(bool resetVideo) {
    // The item is already the player's: what follows is only its presentation.
    used_ = true;
    // Ends sequences still running on the card, so a MoveTo started on it doesn't go on during the
    // closing clip.
    StopAllSequences();
    if (auto* button = GetComponent<sk::ui::Button>()) button->setInteractable(false);
    // Stays 0 without an animation or clip, and the card is then removed with no added delay.
    float len = 0.f;
    if (m_Animation) {
        m_Animation->Play(kCloseClip);
        if (sk::AnimationClip* clip = m_Animation->GetClip(kCloseClip)) len = clip->length();
    }
    sk::Handle<RoomItemUnit> unit = m_Unit;
    if (UIRoom* room = UIRoom::Instance()) {
        // The card leaves the room's list before the refresh, so UpdateItemState works on the
        // remaining ones.
        room->RemoveItem(this);
        if (resetVideo) UIRoom::ResetVideoItemIndex();
        room->UpdateItemState();
        // For a clip of 0.5 seconds this passes 0.4, a little less than the 0.5 after which the
        // card is destroyed.
        room->AddShow(len * 0.8f, unit.get());
    }
    sk::Object::Destroy(sceneObject(), len);
    if (RoomSceneManager* manager = RoomSceneManager::Instance()) manager->UnlockItemMove(unit.get());
    SetTotalGetTimes(TotalGetTimes() + 1);
}

// Each frame covers a share of the distance left, so the card slows as it arrives: with speed 10
// and frames of 0.02 seconds, 100 units become 80, then 64. Such steps never quite reach the
// target, so the loop stops below 1 unit and the last line snaps into place. A speed of 0 or less
// jumps there at once instead of looping forever.
sk::Sequence PartRoomItem::MoveTo(sk::Vector3 target, float speed) {
    sk::Transform* t = transform();
    while (speed > 0.f && sk::Vector3::Distance(t->localPosition(), target) >= 1.f) {
        t->setLocalPosition(sk::Vector3::Lerp(t->localPosition(), target, sk::Time::deltaTime() * speed));
        co_await sk::NextFrame();
    }
    t->setLocalPosition(target);
}

// Binds the card's parts and its click handler to names; the unit is not listed, as Init supplies
// it.
SK_REGISTER(PartRoomItem) {
    sk::RegisterComponent<PartRoomItem, sk::Behaviour>("PartRoomItem")
        .Field("Im_Icon", &PartRoomItem::Im_Icon)
        .Field("Im_GrayBG", &PartRoomItem::Im_GrayBG)
        .Field("Im_Video", &PartRoomItem::Im_Video)
        .Field("Im_Lock", &PartRoomItem::Im_Lock)
        .Field("Im_StayTuned", &PartRoomItem::Im_StayTuned)
        .Field("Label_Title", &PartRoomItem::Label_Title)
        .Field("Label_Price", &PartRoomItem::Label_Price)
        .Field("m_Animation", &PartRoomItem::m_Animation)
        .Method("ButtonEvent_Click", &PartRoomItem::ButtonEvent_Click);
}
