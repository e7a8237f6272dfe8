/*
 * Fills a scrolling list with a card for each configured skin and keeps one card marked as worn.
 * Start clones the template card, and a card that reports itself selected goes through
 * SetSkinSelect, the same path as a later choice, so m_CurrentItem is set from the beginning. The
 * ad banner is hidden in Awake and shown again in Close.
 */
#include "game/ui/UISkin.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/SkinManager.h"
#include "game/meta/SkinSetting.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"

void UISkin::Awake() {
    UIWindowBase::Awake();
    s_instance = this;
    AdsManager::HideBanner();
}

void UISkin::Start() {
    if (m_Skeleton) m_Skeleton->sortingOrder = Depth() + 1;
    // The light is drawn one above the character, which is one above the canvas: depth 60 gives 61
    // and 62.
    if (m_Skeleton && m_SkeletonLight) m_SkeletonLight->sortingOrder = m_Skeleton->sortingOrder + 1;
    SkinSetting* table = SkinSetting::Instance();
    if (table && Obj_Item) {
        std::vector<std::shared_ptr<SkinConfig>> skins;
        for (const auto& s : table->Skins)
            if (s) skins.push_back(s);
        // Sorts a local list, so the shared table keeps its own order; skins with equal IndexUI
        // stay in table order.
        std::stable_sort(skins.begin(), skins.end(), [](const auto& a, const auto& b) { return a->IndexUI < b->IndexUI; });
        sk::Transform* parent = m_Scroll && m_Scroll->content ? m_Scroll->content->transform() : Obj_Item->transform()->parent();
        for (const auto& skin : skins) {
            sk::SceneObject* copy = sk::SceneObject::Instantiate(Obj_Item->sceneObject(), parent);
            copy->SetActive(true);
            auto* card = copy->GetComponent<PartSkinItem>();
            card->Init(skin);
            if (card->IsSelect()) SetSkinSelect(card, false);
        }
    }
    m_PlayerInfo = UIManager::CreatPlayerInfoItem(transform());
}

void UISkin::SetSkinSelect(PartSkinItem* item, bool animation) {
    // The old card is unmarked first, so choosing the card that is already current still leaves it
    // marked.
    if (PartSkinItem* current = m_CurrentItem.get()) current->SetSelect(false);
    m_CurrentItem = item;
    if (!item) return;
    item->SetSelect(true);
    if (SkinManager* skins = SkinManager::Instance(); skins && item->m_Config) skins->SetUseSkin(item->m_Config->Key());
    if (animation && m_Skeleton)
        if (auto* animator = m_Skeleton->GetComponent<sk::Animator>()) animator->SetTrigger("action");
}

void UISkin::ButtonEvent_Close() {
    Close();
    ButtonFeedback();
}

void UISkin::Close() {
    // The base has its own guard, but it would not stop the lines after the base call from showing
    // the banner and opening the menu again.
    if (isClosing()) return;
    UIWindowBase::Close();
    AdsManager::ShowBanner();
    if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIMainMenu>(EUIName::MainMenu);
}

SK_REGISTER(UISkin) {
    sk::RegisterComponent<UISkin, UIWindowBase>("UISkin")
        .Field("Obj_Item", &UISkin::Obj_Item)
        .Field("m_Skeleton", &UISkin::m_Skeleton)
        .Field("m_SkeletonLight", &UISkin::m_SkeletonLight)
        .Field("m_Scroll", &UISkin::m_Scroll)
        .Method("ButtonEvent_Close", &UISkin::ButtonEvent_Close)
        .Method("Close", &UISkin::Close);
}
