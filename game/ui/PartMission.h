#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/MissionConfig.h"
#include "game/meta/PlayerMissionData.h"

// One mission's card in the mission window: what it needs, its countdown, and its claim.
class PartMission : public sk::Behaviour {
public:
    int IndexParent = 0;
    sk::Handle<sk::ui::Image> Im_BG, Im_Title, Im_TimeFill;
    sk::Handle<sk::ui::Text> Label_Title, Label_Time, Label_Reward, Label_RewardFinishVideo, Label_RewardClaim,
        Label_RewardClaimVideo;
    sk::Handle<sk::SceneObject> State_Reward, State_Lock, State_Time, State_NoHero, State_HeroLevel, State_Finish,
        State_Complete;
    sk::Handle<sk::ui::Button> Btn_Start, Btn_FinishVideo, Btn_StartHeroVideo, Btn_StartLevelVideo, Btn_Claim,
        Btn_ClaimVideo, Btn_Lock;
    std::shared_ptr<MissionConfig> m_Config;
    EMissionState m_State = EMissionState::Lock;
    float timeSecond = 0.f;

    void Init(std::shared_ptr<MissionConfig> config);
    void UpdateState();
    void SetMissionState(EMissionState state);
    void Update() override;

    void ButtonEvent_Start();
    void ButtonEvent_FinishVideo();
    void ButtonEvent_Claim();
    void ButtonEvent_ClaimVideo();
    void ButtonEvent_Lock();

private:
    // Completes the mission and pays `coins` from the card, once: false when it was not for claiming.
    bool Pay(int coins, EMissionState from);
};
