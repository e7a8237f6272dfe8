#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

// Keeps the particle effects below it inside the visible rectangle of the scrolling list they are in:
// their own materials get the list's clipping rectangle ("_ClipRect", world space) and "_UseClipRect",
// and the particle shader "Particles/ClipRect" discards what lies outside.
class ParticleMask : public sk::Behaviour {
public:
    sk::Handle<sk::ui::RectMask2D> mask;
    std::vector<std::shared_ptr<sk::Material>> renderers;

    static constexpr const char* kClipShader = "Particles/ClipRect";

    void Awake() override;
    void OnDestroy() override;
    void setClip();

private:
    sk::Handle<sk::ui::ScrollRect> scroll_;
    sk::EventToken scrolled_ = 0;
};
