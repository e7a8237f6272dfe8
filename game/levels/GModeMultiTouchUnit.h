#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace sk {
class SpriteAsset;
class SpriteRenderer;
class Transform;
}

// A button of the multi-touch mode: held, the object it drives slides towards its goal; let go
// early, it slides back. Once the object is at its goal it stays there and the button stays down.
class GModeMultiTouchUnit : public sk::Behaviour, public sk::IPointerDownHandler, public sk::IPointerUpHandler {
public:
    std::shared_ptr<sk::SpriteAsset> spritePress;
    std::shared_ptr<sk::SpriteAsset> spriteNormal;
    sk::Handle<sk::Transform> targetObj;
    sk::Vector3 positionAdd;
    float moveSpeed = 10.f;
    float distanceClose = 2.f;
    sk::Handle<sk::SpriteRenderer> m_SpriteRenderer;
    sk::Vector3 m_DefaultPosition;
    sk::Vector3 m_TargetPosition;
    sk::Vector3 m_NowPosition;
    bool b_IsPress = false;
    float deltaTime = 0.f;

    bool IsFinish() const;

    void Start() override;
    void Update() override;
    void OnPointerDown(sk::PointerEventData& e) override;
    void OnPointerUp(sk::PointerEventData& e) override;

private:
    void Show(const std::shared_ptr<sk::SpriteAsset>& sprite);
    bool started_ = false;
};
