#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/SkinConfig.h"

// One skin's card in the skin list: its icon, its price or video mark, a lock, and the worn mark.
class PartSkinItem : public sk::Behaviour {
public:
    sk::Handle<sk::SceneObject> Root_Price, Root_Video, Root_Lock;
    sk::Handle<sk::ui::Image> Im_Icon, Im_Select;
    sk::Handle<sk::ui::Text> Label_Price;
    std::shared_ptr<SkinConfig> m_Config;

    bool IsSelect() const;
    void SetSelect(bool value);

    void Init(std::shared_ptr<SkinConfig> config);
    void GetSkin();
    void ButtonEvent_Click();
};
