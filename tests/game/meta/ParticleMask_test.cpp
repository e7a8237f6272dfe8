/*
 * Checks that particle effects inside a scrolling list are given the list's visible rectangle
 * through their materials. The tests build a small tree of canvas, masked view, content and
 * effects, add the mask component and read the shader values _ClipRect and _UseClipRect back.
 * Scrolling the list drives the updates, and destroying the component has to end them.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/ParticleMask.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A scrolling list clipped by its viewport, with a particle effect on its content.
class ParticleMaskTest : public GameWorld {
protected:
    // Without a parent the object becomes a root, as the canvas does.
    SceneObject* Ui(const char* name, SceneObject* parent, Vector2 size) {
        SceneObject* o = ui::RectTransform::CreateObject(name, parent ? parent->transform() : nullptr);
        ui::RectTransform::Of(o)->setSizeDelta(size);
        return o;
    }
    static ParticleSystemRenderer* Effect(SceneObject* o) {
        o->AddComponent<ParticleSystem>();
        return o->AddComponent<ParticleSystemRenderer>();
    }
};

TEST_F(ParticleMaskTest, TheEffectsBelowGetTheListsRectangleOnEveryScroll) {
    SceneObject* canvas = Ui("Canvas", nullptr, {720, 1280});
    canvas->AddComponent<ui::Canvas>();
    SceneObject* view = Ui("View", canvas, {400, 300});
    view->AddComponent<ui::RectMask2D>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    // Content 900 high in a view 300 high leaves 600 units to scroll.
    SceneObject* content = Ui("Content", view, {400, 900});
    scroll->content = ui::RectTransform::Of(content);
    scroll->horizontal = false;
    SceneObject* holder = Ui("Effects", content, {100, 100});
    auto* early = Effect(Ui("Sparkle", holder, {10, 10}));
    // Added after the first effect on purpose: the component collects the renderers below it when
    // it is made, so the list holds exactly one here.
    auto* clip = holder->AddComponent<ParticleMask>();
    ASSERT_EQ(clip->renderers.size(), 1u);
    Vector3 corners[4];
    ui::RectTransform::Of(view)->GetWorldCorners(corners);
    // Corner 0 gives x and y, the opposite corner 2 gives z and w.
    const Vector4 expected{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    EXPECT_EQ(early->material()->GetVector("_ClipRect").x, expected.x);
    EXPECT_EQ(early->material()->GetVector("_ClipRect").w, expected.w);
    EXPECT_EQ(early->material()->GetFloat("_UseClipRect"), 1.f);

    // An effect added after the component was made is not clipped.
    auto* late = Effect(Ui("Late", holder, {10, 10}));
    // The list moves: the rectangle is handed on again on every scroll step.
    view->transform()->setPosition({50.f, 20.f, 0.f});
    // The view was moved just before, so the old rectangle no longer fits. Setting the scroll
    // position is what makes the component measure the view again.
    scroll->setVerticalNormalizedPosition(0.5f);
    Frames(1);
    ui::RectTransform::Of(view)->GetWorldCorners(corners);
    EXPECT_FLOAT_EQ(early->material()->GetVector("_ClipRect").x, corners[0].x);
    EXPECT_FLOAT_EQ(early->material()->GetVector("_ClipRect").y, corners[0].y);
    // The flag stays 0 even after a scroll: the renderers are not collected again.
    EXPECT_EQ(late->material()->GetFloat("_UseClipRect"), 0.f);
    // Gone, it is no longer called by the list.
    Object::DestroyImmediate(holder);
    // If the list still held the destroyed component's callback, this scroll would run into it.
    scroll->setVerticalNormalizedPosition(0.2f);
    Frames(1);
    Object::DestroyImmediate(canvas);
}

TEST_F(ParticleMaskTest, WithoutAClippingMaskItSaysSoAndClipsNothing) {
    // The object has no parent, so there is no mask above it to find. The effect is then left
    // unclipped and an error is logged.
    SceneObject* o = SceneObject::Create("Loose");
    auto* effect = Effect(o);
    o->AddComponent<ParticleMask>();
    EXPECT_EQ(effect->material()->GetFloat("_UseClipRect"), 0.f);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "has no clipping mask")) << log_.Dump();
    Object::DestroyImmediate(o);
}

}  // namespace
}  // namespace sk::test
