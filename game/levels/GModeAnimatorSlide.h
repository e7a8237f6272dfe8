#pragma once
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/levels/GModeBase.h"

// Slide a finger up or down anywhere: the downward travel drives an animator's blend value and moves
// its object along the states' points; let go near a state's value and, after `timeToEnd`, the mode
// ends with that state's key.
class GModeAnimatorSlide : public GModeBase {
public:
    struct BlendTreeState {
        float blend = 0.f;
        std::string key;
        sk::Handle<sk::Transform> point;
    };

    float defaultBlend = 0.f;
    float blendThreshold = 0.1f;
    float blendSpeed = 0.2f;
    // By rising blend; the first and the last bound the value.
    std::vector<BlendTreeState> blendStates;
    sk::Handle<sk::Animator> target;
    std::string blendKey = "Blend";
    float timeToEnd = 2.f;
    sk::Vector3 lastPos;

    void Awake() override;
    void Update() override;
    void Begin(FinishCallback onFinish) override;
    void End(std::string key) override;

private:
    void Slide(sk::Vector3 pointer);
    void Release();
    sk::Sequence EndLater(std::string key);
};
