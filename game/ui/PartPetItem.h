#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/RoomItemConfig.h"

// A pet card: bought with coins, or won with a video when it has no price; shown in the room once got.
class PartPetItem : public sk::Behaviour {
public:
    sk::Handle<sk::SceneObject> Root_Price, Root_Video;
    sk::Handle<sk::ui::Image> Im_Icon, Im_Select, Im_Lock;
    sk::Handle<sk::ui::Text> Label_Price;
    std::shared_ptr<RoomItemConfig> m_Config;

    bool IsSelect() const { return Im_Select && Im_Select->sceneObject()->activeSelf(); }
    void SetSelect(bool select) {
        if (Im_Select) Im_Select->sceneObject()->SetActive(select);
    }

    void Init(std::shared_ptr<RoomItemConfig> config);
    void GetItem();
    void ButtonEvent_Click();
};
