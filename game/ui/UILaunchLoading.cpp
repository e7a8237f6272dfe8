/*
 * Fills the bar over TOTAL_TIME, passes through the consent step, and then LaunchDecision picks
 * the first level or the menu.
 */
#include "game/ui/UILaunchLoading.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/services/QuillhollowHelper.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"

void UILaunchLoading::Start() { StartSequence(Launch()); }

sk::Sequence UILaunchLoading::Launch() {
    if (m_Slider) m_Slider->setValue(0.f);
    float elapsed = 0.f;
    // The bar stays full while the tracking client is not ready.
    while (elapsed < TOTAL_TIME || !QuillhollowHelper::IsInited()) {
        co_await sk::NextFrame();
        elapsed += sk::Time::deltaTime();
        // Progress is the share of TOTAL_TIME that has passed: 1.6 of 3.2 seconds gives 0.5.
        if (m_Slider) m_Slider->setValue(sk::Mathf::Lerp(0.f, 1.f, elapsed / TOTAL_TIME));
    }
    // The decision is handed over as a callback for the consent step; with no UIManager it is
    // taken at once.
    if (UIManager* ui = UIManager::Instance()) co_await ui->GDPRWaitOpen([] { LaunchDecision(); });
    else LaunchDecision();
}

void UILaunchLoading::LaunchDecision() {
    if (sk::Prefs::GetInt("_FirstPlay_", 0) == 0) {
        // Saved before the level load begins, so a launch broken off during the load is not a
        // first one again. An empty level table uses up the first launch too, and falls through to
        // the menu.
        sk::Prefs::SetInt("_FirstPlay_", 1);
        sk::Prefs::Save();
        LevelSetting* table = LevelSetting::Instance();
        if (table && !table->Levels().empty()) {
            UIGamePlay::GameLevelStartType = QuillhollowHelper::LevelStartType::MainStart;
            GameManager::SetConfigToLoadScene(table->Levels()[0], false);
            return;
        }
    }
    if (UIManager* ui = UIManager::Instance())
        ui->OpenWindow<UIPreloading>(EUIName::Preloading, [](UIPreloading* w) {
            w->SetAlpha0();
            w->OpenMainScene();
        });
}

SK_REGISTER(UILaunchLoading) {
    sk::RegisterComponent<UILaunchLoading, UIWindowBase>("UILaunchLoading")
        .Field("Im_Logo", &UILaunchLoading::Im_Logo)
        .Field("m_Slider", &UILaunchLoading::m_Slider);
}
