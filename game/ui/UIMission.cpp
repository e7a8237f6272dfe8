/*
 * Fills the mission cards from the table and scrolls to the one that matters now. Start runs
 * OpenSequence, which prepares the cards and picks a target; MissionCompleteUpdate later unlocks
 * the following card, and both scroll through MoveToSelect. Card k stands for mission k once
 * OpenSequence has reversed List_Item, and MissionCompleteUpdate relies on that order.
 */
#include "game/ui/UIMission.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/MissionSetting.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"

void UIMission::Awake() {
    UIWindowBase::Awake();
    s_instance = this;
}

void UIMission::Start() { StartSequence(OpenSequence()); }

// The spacing cancels out, so the range is C - V. With V = 800, C = 2000 and D = 300 the result is
// 1 - 300 / 1200 = 0.75; D = 0 gives 1, the start of the list, and a D beyond the range is clamped
// to 0.
float UIMission::ScrollTarget(float s, float V, float C, float D) {
    const float range = (C - s) - (V - s);
    // Content no taller than the view does not scroll.
    if (range <= 0.f) return 1.f;
    return std::clamp(1.f - D / range, 0.f, 1.f);
}

sk::Sequence UIMission::OpenSequence() {
    UIManager::CreatPlayerInfoItem(transform());
    if (Btn_NextLevel) Btn_NextLevel->sceneObject()->SetActive(IsShowNextLevel);
    std::reverse(List_Item.begin(), List_Item.end());
    MissionSetting* table = MissionSetting::Instance();
    const int count = table ? static_cast<int>(table->Missions.size()) : 0;
    PartMission* chosen = nullptr;
    for (int k = 0; k < static_cast<int>(List_Item.size()); ++k) {
        PartMission* card = List_Item[static_cast<std::size_t>(k)].get();
        if (!card) continue;
        // Cards beyond the table's missions are hidden; with no table that is every card.
        if (k >= count) {
            card->sceneObject()->SetActive(false);
            continue;
        }
        card->Init(table->Missions[static_cast<std::size_t>(k)]);
        // Finish beats Doing, and Doing beats Start; among equals the later card wins, and other
        // states are never chosen. Doing, Finish, Start selects the second card.
        const EMissionState state = card->m_State, best = chosen ? chosen->m_State : EMissionState::Lock;
        if (state == EMissionState::Finish) chosen = card;
        else if (state == EMissionState::Doing && best != EMissionState::Finish) chosen = card;
        else if (state == EMissionState::Start && (!chosen || (best != EMissionState::Doing && best != EMissionState::Finish)))
            chosen = card;
    }
    if (m_Scroll) m_Scroll->setVerticalNormalizedPosition(0.f);
    co_await sk::EndOfFrame();
    if (chosen) MoveToSelect(chosen->IndexParent);
}

void UIMission::MoveToSelect(int index) { StartSequence(MoveSequence(index)); }

sk::Sequence UIMission::MoveSequence(int index) {
    // Waiting for the end of the frame lets the layout settle before heights are read.
    co_await sk::EndOfFrame();
    if (!m_Scroll || !m_Scroll->content) co_return;
    sk::ui::RectTransform* content = m_Scroll->content.get();
    auto* layout = content->GetComponent<sk::ui::VerticalLayoutGroup>();
    const float s = layout ? layout->spacing : 0.f;
    auto* view = dynamic_cast<sk::ui::RectTransform*>(m_Scroll->transform());
    const float V = view ? view->rect().height : 0.f;
    const float C = content->rect().height;
    float D = 0.f;
    const auto& children = content->children();
    // Each earlier child adds its height plus the spacing: index 2 with heights of 100 and a
    // spacing of 20 gives D = 240.
    for (int i = 0; i < index && i < static_cast<int>(children.size()); ++i)
        if (auto* child = dynamic_cast<sk::ui::RectTransform*>(children[static_cast<std::size_t>(i)])) D += child->rect().height + s;
    const float target = ScrollTarget(s, V, C, D);
    const float start = m_Scroll->verticalNormalizedPosition();
    float elapsed = 0.f;
    // Time is added before the position is set, so the last step has elapsed >= 0.5 and lands
    // exactly on the target. Steps of 0.2 s give fractions 0.4, 0.8 and 1.
    while (elapsed < kScrollSeconds) {
        elapsed += sk::Time::unscaledDeltaTime();
        if (m_Scroll) m_Scroll->setVerticalNormalizedPosition(sk::Mathf::Lerp(start, target, std::min(1.f, 2.f * elapsed)));
        co_await sk::NextFrame();
    }
}

void UIMission::MissionCompleteUpdate(int completeIndex) {
    MissionSetting* table = MissionSetting::Instance();
    MissionManager* missions = MissionManager::Instance();
    const int next = completeIndex + 1;
    // After the last mission, or without a card for the next one, nothing changes.
    if (!table || !missions || !table->Get(next) || next >= static_cast<int>(List_Item.size())) return;
    PartMission* card = List_Item[static_cast<std::size_t>(next)].get();
    if (!card) return;
    missions->AddMission(next);
    card->SetMissionState(EMissionState::Start);
    MoveToSelect(card->IndexParent);
}

void UIMission::ButtonEvent_Close() {
    Close();
    ButtonFeedback();
}

void UIMission::Close() {
    if (isClosing()) return;
    // The flag is static and outlives the window, so it is cleared here to keep the button hidden
    // at the next opening unless set again.
    IsShowNextLevel = false;
    UIWindowBase::Close();
}

void UIMission::ButtonEvent_NextLevel() {
    ButtonFeedback();
    if (isClosing()) return;
    // Dropped before Close so that no follow-up window opens while the next level is loading.
    OnCloseOpen = nullptr;
    Close();
    // Stays null when there is no current level or no level with the following Index, and is
    // passed on as null.
    std::shared_ptr<LevelConfig> next;
    LevelSetting* levels = LevelSetting::Instance();
    if (levels && GameManager::CurrentLevel)
        for (const auto& l : levels->Levels())
            if (l && l->Index == GameManager::CurrentLevel->Index + 1) next = l;
    UIGamePlay::GameLevelStartType = QuillhollowHelper::LevelStartType::MissionNextLevel;
    UIPreloading::ShowForLevel(next);
}

SK_REGISTER(UIMission) {
    sk::RegisterComponent<UIMission, UIWindowBase>("UIMission")
        .Field("Obj_Item", &UIMission::Obj_Item)
        .Field("m_Scroll", &UIMission::m_Scroll)
        .Field("Btn_NextLevel", &UIMission::Btn_NextLevel)
        .Field("List_Item", &UIMission::List_Item)
        .Method("ButtonEvent_Close", &UIMission::ButtonEvent_Close)
        .Method("ButtonEvent_NextLevel", &UIMission::ButtonEvent_NextLevel);
}
