#pragma once
#include <memory>

#include "engine/ui/Text.h"
#include "game/meta/MissionConfig.h"
#include "game/ui/UIWindowBase.h"

// The reward of a due mission: twice the reward for a video, or the plain reward.
class UIMissionAward : public UIWindowBase {
public:
    sk::Handle<sk::ui::Text> Label_Title, Label_Award, Label_ClaimMoney, Label_EnoughMoney;
    std::shared_ptr<MissionConfig> m_Config;

    static constexpr float kCloseAfterPay = 1.5f;

    void Open(std::shared_ptr<MissionConfig> config);
    void ButtonEvent_Video();
    void ButtonEvent_NoThanks();
    // Opens the reward window for the first due mission; false when none is due.
    static bool CheckMissionAward();

private:
    void Pay(int coins, sk::Component* from);
    bool paid_ = false;
};
