/*
 * Leads the player from the reminder to page 2 of the consent window and back to the main menu.
 * The reminder closes itself first, then the other open windows go, and the callback given to
 * OpenGDPRWin brings the menu back. The active scene decides which way back that callback takes.
 */
#include "game/services/UIGDPRTips.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/services/TrackingHooks.h"
#include "game/ui/UIManager.h"

void UIGDPRTips::Close() { UIWindowBase::Close(); }

void UIGDPRTips::ButtonEvent_Click() {
    ButtonFeedback();
    Close();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    sk::Scene* active = sk::SceneManager::GetActiveScene();
    if (!active || active->name() != "GameScene") {
        // A level left for the consent window counts as lost; the menu comes back after it.
        if (ui->FindOpenWindow(EUIName::GamePlay)) {
            TrackingHooks::LevelEndFail();
            TrackingHooks::LevelClose();
        }
        ui->CloseAllWindow();
        ui->OpenGDPRWin(2, [] {
            // Asks for the manager again instead of capturing ui, so the callback holds no pointer
            // that could go stale.
            if (UIManager* m = UIManager::Instance()) m->ReturnMainMenu();
        });
    } else {
        ui->CloseAllWindow();
        ui->OpenGDPRWin(2, [] {
            if (UIManager* m = UIManager::Instance()) m->OpenWindow<UIWindowBase>(EUIName::MainMenu);
        });
    }
}

SK_REGISTER(UIGDPRTips) {
    sk::RegisterComponent<UIGDPRTips, UIWindowBase>("UIGDPRTips")
        .Method("ButtonEvent_Click", &UIGDPRTips::ButtonEvent_Click)
        .Method("Close", &UIGDPRTips::Close);
}
