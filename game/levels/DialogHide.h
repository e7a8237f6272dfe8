#pragma once
#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"

// Hides the level's plain speech bubble and ends at once.
class DialogHide : public sk::ActionTaskOf<sk::Transform> {
protected:
    void OnExecute() override;
};
