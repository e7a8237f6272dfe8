/*
 * Picks a mission from the table, sets the finish, start and doing roots to match its state, and
 * then hides the whole tip. Init does the choosing and runs again when the mission window it
 * opened closes. Update counts timeSecond down while the doing root is active, and
 * ButtonEvent_StartMission starts the chosen mission and its countdown.
 */
#include "game/ui/GameOverMissionTip.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "game/core/TUtility.h"
#include "game/meta/MissionManager.h"
#include "game/meta/MissionSetting.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMission.h"
#include "game/ui/UIWindowBase.h"

namespace {
// Lets each root stay unassigned.
void Show(const sk::Handle<sk::SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void GameOverMissionTip::Start() { Init(); }

void GameOverMissionTip::Init() {
    // Cleared first, so a run that finds nothing leaves no earlier mission for Update or the start
    // button to act on.
    m_Config.reset();
    MissionSetting* table = MissionSetting::Instance();
    MissionManager* missions = MissionManager::Instance();
    if (table && missions) {
        const auto now = TUtility::TimeStampNow();
        for (const auto& m : table->Missions) {
            if (!m) continue;
            const EMissionState state = missions->GetMissionState(m->Index);
            bool shown = true;
            if (state == EMissionState::Doing && !missions->IsDue(*m, now)) {
                Show(Root_Doing, true);
                Show(Root_Finish, false);
                timeSecond = static_cast<float>(missions->RemainingSeconds(*m, now));
            } else if (state == EMissionState::Doing || state == EMissionState::Finish) {
                Show(Root_Finish, true);
                Show(Root_Doing, false);
            } else if (state == EMissionState::Start && MissionManager::HeroesReady(*m)) {
                Show(Root_Start, true);
            } else {
                shown = false;
            }
            // The loop does not stop at a match, so the last qualifying mission in table order is
            // kept.
            if (shown) m_Config = m;
        }
    }
    // Found or not, the tip does not show in this build.
    sceneObject()->SetActive(false);
}

void GameOverMissionTip::Update() {
    if (!Root_Doing || !Root_Doing->activeSelf() || !m_Config) return;
    if (timeSecond > 0.f) {
        // The cast drops the fraction: 59.9 seconds left is passed on as 59.
        if (Label_Time) Label_Time->text = TUtility::GetTimeLED_Min(static_cast<int>(timeSecond));
        timeSecond -= sk::Time::deltaTime();
        // Fills as time runs out: with Time 60 and 15 seconds left, 1 - 15/60 = 0.75. The check on
        // Time avoids dividing by zero.
        if (Im_FillTime && m_Config->Time > 0) Im_FillTime->fillAmount = 1.f - timeSecond / static_cast<float>(m_Config->Time);
    }
    // Tested apart from the countdown, so the frame that reaches zero switches the roots at once,
    // as does a timer that was already at zero. Hiding Root_Doing makes the next Update return
    // early.
    if (timeSecond <= 0.f) {
        Show(Root_Doing, false);
        Show(Root_Finish, true);
    }
}

void GameOverMissionTip::ButtonEvent_CheckIt() {
    UIWindowBase::ButtonFeedback();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The window may outlive this tip, so its close callback holds a handle and checks it before
    // refreshing.
    sk::Handle<GameOverMissionTip> self(this);
    ui->OpenWindow<UIMission>(EUIName::Mission, [self](UIMission* w) {
        w->OnCloseOpen = [self] {
            if (self) self->Init();
        };
    });
}

void GameOverMissionTip::ButtonEvent_StartMission() {
    UIWindowBase::ButtonFeedback();
    MissionManager* missions = MissionManager::Instance();
    // Only a mission waiting to start, whose heroes are all there.
    if (!m_Config || !missions || missions->GetMissionState(m_Config->Index) != EMissionState::Start ||
        !MissionManager::HeroesReady(*m_Config))
        return;
    missions->StartMission(m_Config->Index);
    Show(Root_Doing, true);
    // The countdown starts from the full duration here; Init instead takes the remaining seconds
    // from the manager.
    timeSecond = static_cast<float>(m_Config->Time);
}

SK_REGISTER(GameOverMissionTip) {
    sk::RegisterComponent<GameOverMissionTip, sk::Behaviour>("GameOverMissionTip")
        .Field("Root_Finish", &GameOverMissionTip::Root_Finish)
        .Field("Root_Start", &GameOverMissionTip::Root_Start)
        .Field("Root_Doing", &GameOverMissionTip::Root_Doing)
        .Field("Im_FillTime", &GameOverMissionTip::Im_FillTime)
        .Field("Label_Time", &GameOverMissionTip::Label_Time)
        .Method("ButtonEvent_CheckIt", &GameOverMissionTip::ButtonEvent_CheckIt)
        .Method("ButtonEvent_StartMission", &GameOverMissionTip::ButtonEvent_StartMission);
}
