/*
 * Offers one random room item, unlocked and not owned yet, for watching a video. Start draws it
 * into m_Config and fills in the icon and price. ButtonEvent_VideoGet grants it once the video is
 * rewarded, closes this window and opens the award window with the same icon. The follow-up in
 * OnCloseOpen moves along to that window.
 */
#include "game/ui/UIRoomUpgrade.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomSetting.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINewAward.h"

void UIRoomUpgrade::Start() {
    RoomSetting* setting = RoomSetting::Instance();
    RoomDataManager* data = RoomDataManager::Instance();
    std::vector<std::shared_ptr<RoomItemConfig>> candidates;
    if (setting && data)
        for (auto& item : setting->NormalConfigs)
            if (item && !item->IsLocked() && !data->CheckItemOwn(item->Key())) candidates.push_back(item);
    // m_Config stays null on this path, and the video button tests for that.
    if (candidates.empty()) {
        Close();
        return;
    }
    m_Config = candidates[static_cast<std::size_t>(sk::Random::Range(0, static_cast<int>(candidates.size())))];
    if (Im_Icon) Im_Icon->sprite = sk::Resources::Load<sk::SpriteAsset>(m_Config->Icon());
    // For show only: no coins are taken in this window.
    if (Label_Price) Label_Price->text = std::to_string(m_Config->Price);
}

void UIRoomUpgrade::Close() { UIWindowBase::Close(); }

void UIRoomUpgrade::ButtonEvent_VideoGet() {
    ButtonFeedback();
    if (!m_Config || isClosing()) return;
    sk::Handle<UIRoomUpgrade> self(this);
    AdsManager::ShowRewardAds(ERewardVideoType::RoomUpgrade, nullptr, [self](bool rewarded) {
        RoomDataManager* data = RoomDataManager::Instance();
        if (!rewarded || !self || self->isClosing() || !data || !self->m_Config) return;
        data->GrantItem(self->m_Config->Key());
        // Moved out and cleared before Close, so this window no longer holds it; without a window
        // manager it is called directly at the end.
        auto followUp = std::move(self->OnCloseOpen);
        self->OnCloseOpen = nullptr;
        auto icon = self->Im_Icon ? self->Im_Icon->sprite : nullptr;
        self->Close();
        if (UIManager* ui = UIManager::Instance())
            ui->OpenWindow<UINewAward>(EUIName::NewAward, [followUp, icon](UINewAward* w) {
                w->OnCloseOpen = followUp;
                w->Open(icon, false);
            });
        else if (followUp) followUp();
    });
}

// Declining grants nothing and leaves OnCloseOpen where it is.
void UIRoomUpgrade::ButtonEvent_NoThanks() {
    ButtonFeedback();
    Close();
}

SK_REGISTER(UIRoomUpgrade) {
    sk::RegisterComponent<UIRoomUpgrade, UIWindowBase>("UIRoomUpgrade")
        .Field("Root_Bottom", &UIRoomUpgrade::Root_Bottom)
        .Field("Root_Title", &UIRoomUpgrade::Root_Title)
        .Field("Im_Icon", &UIRoomUpgrade::Im_Icon)
        .Field("Label_Price", &UIRoomUpgrade::Label_Price)
        .Method("ButtonEvent_VideoGet", &UIRoomUpgrade::ButtonEvent_VideoGet)
        .Method("ButtonEvent_NoThanks", &UIRoomUpgrade::ButtonEvent_NoThanks);
}
