#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RoomItemUnit;

// A price button that follows an item's anchor in the room and buys it there.
class PartRoomButtonUnlock : public sk::Behaviour {
public:
    sk::Handle<sk::ui::Button> m_Button;
    sk::Handle<sk::ui::Text> Label_Money;
    sk::Handle<sk::ui::Image> Im_Button;
    std::vector<std::shared_ptr<sk::SpriteAsset>> Sp_Button;
    sk::Handle<RoomItemUnit> m_Unit;
    sk::Vector2 screenPos, pos;

    void Init(RoomItemUnit* unit);
    void UpdateState();
    void Update() override;
    void ButtonEvent_Click();
};
