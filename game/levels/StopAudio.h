#pragma once
#include <string>

#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"

// Stops the sound "Common:" + `audioKey` and ends at once.
class StopAudio : public sk::ActionTaskOf<sk::Transform> {
public:
    std::string audioKey;

    std::string summary() const override { return "StopAudio " + audioKey; }

protected:
    void OnExecute() override;
};
