/*
 * Requests an interstitial and ends the task in the same call; the two callbacks capture nothing
 * of the task and look the UI manager up anew, so they do not depend on the task's lifetime.
 */
#include "game/levels/ShowAds.h"

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/services/AdsManager.h"
#include "game/ui/EUIName.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWindowBase.h"

void ShowAds::OnExecute() {
    AdsManager::ShowChartBoost(
        EInterstitialType::GameInPlay,
        [] {
            if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIWindowBase>(EUIName::GameStop);
        },
        [] {
            if (UIManager* ui = UIManager::Instance()) ui->CloseWindow(EUIName::GameStop);
        });
    EndAction(true);
}

SK_REGISTER(ShowAds) { sk::RegisterTask<ShowAds, sk::ActionTask>("ShowAds"); }
