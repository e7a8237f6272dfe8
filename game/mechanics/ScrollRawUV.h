#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"

// Scrolls a raw image's texture window by `Speed` a second; its size stays.
class ScrollRawUV : public sk::Behaviour {
public:
    sk::Vector2 Speed;
    sk::Handle<sk::ui::RawImage> m_Raw;  // this object's, taken when first active
    sk::Rect m_Rect;

    void Awake() override;
    void Update() override;
};
