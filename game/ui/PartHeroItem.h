#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/HeroConfig.h"

// A row of the hero list: a hero not yet visiting (invited for a video), one that can rise a level
// (for coins or a video), or one at its top level.
class PartHeroItem : public sk::Behaviour {
public:
    sk::Handle<sk::ui::RectTransform> m_RectTrans;
    sk::Handle<sk::SceneObject> Root_State, Root_LevelUp, Root_State_Lock, Root_State_Max;
    sk::Handle<sk::ui::Image> Im_StateIcon, Im_LvUpIcon1, Im_LvUpIcon2, Im_MoneyGray;
    sk::Handle<sk::ui::Text> Label_Name, Label_StateLevel, Label_StatePower, Label_LvUpMoney, Label_LvUpBtnTitle,
        Label_LvUpLevel1, Label_LvUpPower1, Label_LvUpLevel2, Label_LvUpPower2;
    sk::Handle<sk::ui::Button> Btn_LevelUpMoney;
    std::shared_ptr<HeroConfig> m_Config;
    int nowLevel = 0;

    static constexpr float kLevelUpHeight = 456.f;
    static constexpr float kStateHeight = 336.f;

    void Init(std::shared_ptr<HeroConfig> config);
    void UpdateItem();
    void ButtonEvent_Unlock();
    void ButtonEvent_LevelUpVideo();
    void ButtonEvent_LevelUpMoney();

    bool CanLevelUp() const;
    int NextPrice() const;

private:
    void StateLayout();
    void SetHeight(float h);
    void Changed();
};
