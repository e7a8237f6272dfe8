/*
 * Start copies the row template once per hero into the scroll content and keeps weak handles to
 * the rows, which UpdateHeroStateEvent later refreshes together before it tells its listeners.
 */
#include "game/ui/UIHero.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "game/meta/RoomSetting.h"
#include "game/ui/PartHeroItem.h"
#include "game/ui/UIManager.h"

void UIHero::Awake() {
    UIWindowBase::Awake();
    s_instance = this;
}

void UIHero::Start() {
    UIManager::CreatPlayerInfoItem(transform());
    RoomSetting* setting = RoomSetting::Instance();
    if (!setting) return;
    if (!Obj_Item || !m_Scroll || !m_Scroll->content) {
        sk::Log::Error("UIHero: no row template or scroll content");
        return;
    }
    for (auto& hero : setting->HeroConfigs) {
        // Null table entries are skipped, so a row's position can be lower than its hero's
        // position in the table.
        if (!hero) continue;
        sk::SceneObject* copy = sk::SceneObject::Instantiate(Obj_Item->sceneObject(), m_Scroll->content.get());
        // Activated before Init, so the row is already live when it receives its hero.
        copy->SetActive(true);
        if (auto* row = copy->GetComponent<PartHeroItem>()) {
            rows.emplace_back(row);
            row->Init(hero);
        }
    }
}

void UIHero::Close() { UIWindowBase::Close(); }

void UIHero::UpdateHeroStateEvent() {
    // Every row: a payment in one row can make another's price unaffordable.
    for (auto& row : rows)
        if (row) row->UpdateItem();
    // Raised last, so listeners run when the rows already show the new state.
    OnUpdateHeroState.Raise();
}

void UIHero::ButtonEvent_Close() {
    Close();
    ButtonFeedback();
}

SK_REGISTER(UIHero) {
    sk::RegisterComponent<UIHero, UIWindowBase>("UIHero")
        .Field("Obj_Item", &UIHero::Obj_Item)
        .Field("m_Scroll", &UIHero::m_Scroll)
        .Method("ButtonEvent_Close", &UIHero::ButtonEvent_Close);
}

SK_REGISTER(UIHeroStatics) {
    sk::StaticResets::Add([] { UIHero::ResetForTests(); });
}
