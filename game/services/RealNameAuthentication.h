#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

// The reward badge for registering one's legal name. This build gives no such reward: the badge
// takes itself away as soon as it runs.
class RealNameAuthentication : public sk::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnAuthenticationSuccess();
    void OnAuthenticationUIClose() {}

    sk::Vector3 m_LocalScale{1, 1, 1};
    sk::EventToken successToken_ = 0;
    sk::EventToken closeToken_ = 0;
};
