#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "game/meta/RoomItemConfig.h"

// A slot of the room that shows a decoration item once it is owned; slots listed in `GroupUnits`
// share one place, where a better owned item replaces a lesser one.
class RoomItemUnit : public sk::Behaviour {
public:
    std::shared_ptr<RoomItemConfig> m_Config;
    std::vector<sk::Handle<RoomItemUnit>> GroupUnits;
    std::vector<sk::Handle<sk::Transform>> EffectPoint;
    sk::Handle<sk::Transform> ShowButtonRoot;

    void Init();
    void Show(bool showEffect);
};
