/*
 * Fills a pet card and lets the player get the pet with coins or a video. Init turns the item's
 * price, ownership and lock into visible badges, and the click handler reads those badges back as
 * the card's state: a lock icon means locked, neither price nor video badge means owned. Both ways
 * of getting the pet record it in RoomDataManager first and call GetItem only when that succeeds.
 */
#include "game/ui/PartPetItem.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Resources.h"
#include "game/data/GameData.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomSceneManager.h"
#include "game/meta/RoomText.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWindowBase.h"

namespace {
bool Shown(const sk::Handle<sk::SceneObject>& o) { return o && o->activeSelf(); }
}  // namespace

void PartPetItem::Init(std::shared_ptr<RoomItemConfig> config) {
    m_Config = std::move(config);
    RoomDataManager* data = RoomDataManager::Instance();
    if (!m_Config) return;
    const bool owned = data && data->CheckItemOwn(m_Config->Key());
    // At most one badge shows: an unowned pet priced 500 gets the price, one priced 0 the video,
    // and an owned pet neither.
    if (Root_Price) Root_Price->SetActive(!owned && m_Config->Price > 0);
    if (Root_Video) Root_Video->SetActive(!owned && m_Config->Price <= 0);
    if (Label_Price) Label_Price->text = std::to_string(m_Config->Price);
    const bool locked = m_Config->IsLocked();
    if (Im_Icon) {
        Im_Icon->sprite = sk::Resources::Load<sk::SpriteAsset>(m_Config->Icon());
        Im_Icon->SetNativeSize();
        Im_Icon->color = locked ? sk::Color{0.5f, 0.5f, 0.5f, 1.f} : sk::Color::white();
    }
    SetSelect(false);
    // The click handler tests this icon rather than the config, so a lock that opens later is
    // noticed only after another Init.
    if (Im_Lock) Im_Lock->sceneObject()->SetActive(locked);
}

// Needs a config, which the click handler has checked. Hiding both badges marks the card as owned,
// so later clicks stop early.
void PartPetItem::GetItem() {
    if (Root_Price) Root_Price->SetActive(false);
    if (Root_Video) Root_Video->SetActive(false);
    if (RoomSceneManager* manager = RoomSceneManager::Instance()) manager->ShowItem(m_Config->Key(), false);
}

void PartPetItem::ButtonEvent_Click() {
    UIWindowBase::ButtonFeedback();
    RoomDataManager* data = RoomDataManager::Instance();
    if (!m_Config || !data) return;
    if (Im_Lock && Im_Lock->sceneObject()->activeSelf()) {
        // The level's Index counts from 0, so index 9 is named as level 10 in the tip.
        if (m_Config->UnlockLevel) UIManager::CreatFloatingTips(RoomText::Format(RoomText::LockedLevelTip, std::to_string(m_Config->UnlockLevel->Index + 1)));
        else UIManager::CreatFloatingTips(RoomText::Get(RoomText::LockedTip));
        return;
    }
    if (!Shown(Root_Price) && !Shown(Root_Video)) return;  // owned
    if (m_Config->Price <= 0) {
        sk::Handle<PartPetItem> self(this);
        const std::string key = m_Config->Key();
        AdsManager::ShowRewardAds(ERewardVideoType::VideoGetPet, nullptr, [self, key](bool rewarded) {
            RoomDataManager* d = RoomDataManager::Instance();
            // The pet is shown only if GrantItem accepts it, so a refused grant leaves the card as
            // it was.
            if (rewarded && self && d && d->GrantItem(key)) self->GetItem();
        });
        return;
    }
    if (GameData::GetCoin() < m_Config->Price) {
        UIManager::CreatFloatingTips(RoomText::Get(RoomText::NotEnoughCoins));
        return;
    }
    // The coin test above serves the tip; the result of BuyItem is what decides.
    if (data->BuyItem(m_Config->Key(), m_Config->Price)) GetItem();
}

SK_REGISTER(PartPetItem) {
    sk::RegisterComponent<PartPetItem, sk::Behaviour>("PartPetItem")
        .Field("Root_Price", &PartPetItem::Root_Price)
        .Field("Root_Video", &PartPetItem::Root_Video)
        .Field("Im_Icon", &PartPetItem::Im_Icon)
        .Field("Im_Select", &PartPetItem::Im_Select)
        .Field("Im_Lock", &PartPetItem::Im_Lock)
        .Field("Label_Price", &PartPetItem::Label_Price)
        .Method("ButtonEvent_Click", &PartPetItem::ButtonEvent_Click);
}
