#pragma once
#include <string>

#include "engine/dialogue/ActionTask.h"
#include "engine/physics/Rigidbody2D.h"

// Switches the agent's 2D body in or out of the simulation and ends at once.
class RigidBodySimulated : public sk::ActionTaskOf<sk::Rigidbody2D> {
public:
    bool isSimulated = true;

    std::string summary() const override;

protected:
    void OnExecute() override;
};
