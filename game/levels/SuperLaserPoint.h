#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RaycastResult.h"

// The laser's far end: follows the held finger (x or y locked if asked, depth kept), except while
// the finger rests on a control of the in-level window.
class SuperLaserPoint : public sk::Behaviour {
public:
    bool LockX = false;
    bool LockY = false;
    sk::Vector3 defaultPos;
    sk::Handle<sk::ui::GraphicRaycaster> m_Raycaster;
    std::vector<sk::RaycastResult> results;

    void Start() override;
    void Update() override;

private:
    bool PointerOnGamePlayControl();
};
