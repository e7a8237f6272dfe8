#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"

class PipeHeaderBase;

// Closes a pipe end (by force: the whole flow through it stops) and ends at once.
class PipeHeaderClose : public sk::ActionTaskOf<sk::Transform> {
public:
    sk::Handle<PipeHeaderBase> pipeHeader;
    bool foceClose = false;

    std::string summary() const override;

protected:
    void OnExecute() override;
};
