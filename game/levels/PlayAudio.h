#pragma once
#include <string>

#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"

// Plays the sound "Common:" + `audioKey`, at once or once `delay` seconds of the run have passed,
// and ends then.
class PlayAudio : public sk::ActionTaskOf<sk::Transform> {
public:
    std::string audioKey;
    float delay = 0.f;

    std::string summary() const override { return "PlayAudio " + audioKey; }

protected:
    void OnExecute() override;
    void OnUpdate() override;

private:
    void Play();
};
