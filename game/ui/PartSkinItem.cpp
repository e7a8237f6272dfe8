/*
 * Shows one skin as a card and turns a tap into wearing, buying or earning it. Init picks which of
 * the price, video mark and lock to show from ownership, game mode and skin type.
 * ButtonEvent_Click tests the same config again and ends in GetSkin when the skin is obtained,
 * either at once for coins or later from the video callback. SkinManager holds what is owned and
 * worn, and UISkin moves the selection between cards.
 */
#include "game/ui/PartSkinItem.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAsset.h"
#include "game/data/GameData.h"
#include "game/data/LocalizationSetting.h"
#include "game/meta/SkinManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISkin.h"

namespace {
void Show(const sk::Handle<sk::SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}
// A handle that is not set counts as hidden, so a card without Root_Lock can still be tapped.
bool Shown(const sk::Handle<sk::SceneObject>& o) { return o && o->activeSelf(); }
// The costumes of the default room hero's levels in mode C.
bool IsHeroCostume(const std::string& key) { return key == "cloth02" || key == "cloth03" || key == "cloth04"; }
}  // namespace

bool PartSkinItem::IsSelect() const { return Im_Select && Im_Select->sceneObject()->activeSelf(); }

void PartSkinItem::SetSelect(bool value) {
    if (Im_Select) Im_Select->sceneObject()->SetActive(value);
}

// Ownership is tested first, so an owned hero costume shows no lock even in mode C. A null config
// leaves the card as it was, and taps on it then do nothing.
void PartSkinItem::Init(std::shared_ptr<SkinConfig> config) {
    m_Config = std::move(config);
    if (!m_Config) return;
    SkinManager* skins = SkinManager::Instance();
    const std::string key = m_Config->Key();
    if (skins && skins->CheckSkinOwn(key)) {
        Show(Root_Price, false);
        Show(Root_Video, false);
        Show(Root_Lock, false);
    } else if (IsHeroCostume(key) && GameData::ABGameType == GameData::GameModeType::Mode_C) {
        Show(Root_Price, false);
        Show(Root_Video, false);
        Show(Root_Lock, true);
    } else {
        Show(Root_Price, m_Config->skinType == ESkinType::Money);
        Show(Root_Video, m_Config->skinType == ESkinType::Video);
        Show(Root_Lock, false);
        if (Label_Price) Label_Price->text = std::to_string(m_Config->Price);
    }
    if (Im_Icon) {
        Im_Icon->sprite = sk::Resources::Load<sk::SpriteAsset>(m_Config->Icon());
        Im_Icon->SetNativeSize();
    }
    SetSelect(skins && key == skins->UseSkin());
}

// Shared by the coin and video paths. The skin is added before it is selected, so it is already
// owned when the list selects it.
void PartSkinItem::GetSkin() {
    if (!m_Config) return;
    if (SkinManager* skins = SkinManager::Instance()) skins->AddSkin(m_Config->Key());
    if (UISkin* list = UISkin::Instance()) list->SetSkinSelect(this, true);
    Show(Root_Price, false);
    Show(Root_Video, false);
}

void PartSkinItem::ButtonEvent_Click() {
    UIWindowBase::ButtonFeedback();
    SkinManager* skins = SkinManager::Instance();
    if (Shown(Root_Lock) || !m_Config || !skins) return;
    const std::string key = m_Config->Key();
    if (skins->CheckSkinOwn(key)) {
        // With no list open the skin is still put on, directly through the manager.
        if (key != skins->UseSkin()) UISkin::Instance() ? UISkin::Instance()->SetSkinSelect(this, true) : skins->SetUseSkin(key);
        return;
    }
    if (m_Config->skinType == ESkinType::Money) {
        // A price equal to the balance is accepted: 300 coins buy a skin for 300, 299 only bring
        // up the tip.
        if (GameData::GetCoin() < m_Config->Price) {
            LocalizationSetting* texts = LocalizationSetting::Instance();
            UIManager::CreatFloatingTips(texts ? texts->GetString("1034") : "1034");
            return;
        }
        // Paid before anything is shown, so no presentation step can leave it half done.
        GameData::SetCoin(-m_Config->Price, std::nullopt, true);
        GetSkin();
    } else if (m_Config->skinType == ESkinType::Video) {
        // The video ends later, when this card may be gone. The handle shows whether it still
        // exists, and the shared config keeps the key readable without it.
        sk::Handle<PartSkinItem> self(this);
        std::shared_ptr<SkinConfig> config = m_Config;
        AdsManager::ShowRewardAds(ERewardVideoType::VideoGetSkin, nullptr, [self, config](bool rewarded) {
            if (!rewarded) return;
            // The video was watched: the skin is the player's even if the list has gone meanwhile.
            if (self) self->GetSkin();
            else if (SkinManager* s = SkinManager::Instance()) s->AddSkin(config->Key());
        });
    }
}

SK_REGISTER(PartSkinItem) {
    sk::RegisterComponent<PartSkinItem, sk::Behaviour>("PartSkinItem")
        .Field("Root_Price", &PartSkinItem::Root_Price)
        .Field("Root_Video", &PartSkinItem::Root_Video)
        .Field("Root_Lock", &PartSkinItem::Root_Lock)
        .Field("Im_Icon", &PartSkinItem::Im_Icon)
        .Field("Im_Select", &PartSkinItem::Im_Select)
        .Field("Label_Price", &PartSkinItem::Label_Price)
        .Method("ButtonEvent_Click", &PartSkinItem::ButtonEvent_Click);
}
