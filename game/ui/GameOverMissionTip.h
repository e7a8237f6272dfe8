#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/MissionConfig.h"

// The result window's mission tip. It works out the mission to show and then hides itself: the
// missions are reached from the menu in this build.
class GameOverMissionTip : public sk::Behaviour {
public:
    sk::Handle<sk::SceneObject> Root_Finish, Root_Start, Root_Doing;
    sk::Handle<sk::ui::Image> Im_FillTime;
    sk::Handle<sk::ui::Text> Label_Time;
    std::shared_ptr<MissionConfig> m_Config;
    float timeSecond = 0.f;

    void Start() override;
    void Update() override;
    void Init();
    void ButtonEvent_CheckIt();
    void ButtonEvent_StartMission();
};
