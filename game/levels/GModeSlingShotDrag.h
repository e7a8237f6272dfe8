#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/levels/GModeBase.h"

namespace sk {
class SceneObject;
}

enum class EShotState { Idle = 0, Drag = 1 };

// Flick to throw: a swipe that covers `dragThreshold` within about `timeThreshold` seconds fires
// the body along the swipe.
class GModeSlingShotDrag : public GModeBase {
public:
    sk::Handle<sk::SceneObject> shotObj;
    float shotSpeed = 10.f;
    float dragThreshold = 2.f;
    float timeThreshold = 0.2f;
    float torqueForce = 10.f;
    EShotState m_ShotState = EShotState::Idle;
    sk::Vector3 m_StartPos;
    sk::Vector3 m_NowPos;
    float timeNow = 0.f;

    void Awake() override;
    void Begin(FinishCallback onFinish) override;
    void Update() override;
};
