#pragma once
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/levels/GModeBase.h"

namespace sk {
class Animation;
class BoxCollider2D;
class Rigidbody2D;
}

// An arrow swings to and fro; letting go fires the body the way the arrow points at that moment.
class GModeTimeShot : public GModeBase, public sk::IPointerDownHandler, public sk::IPointerUpHandler {
public:
    sk::Handle<sk::Rigidbody2D> shotObj;
    sk::Handle<sk::SceneObject> shotArrow;
    float shotSpeed = 10.f;
    float torqueForce = 10.f;
    int maxAngle = 45;
    float duration = 1.f;
    sk::Handle<sk::Animation> arrowAnimation;
    sk::Handle<sk::BoxCollider2D> boxCollider2D;

    void Shot();

    void Awake() override;
    // Only so that the release comes here too.
    void OnPointerDown(sk::PointerEventData&) override {}
    void OnPointerUp(sk::PointerEventData& e) override;
};
