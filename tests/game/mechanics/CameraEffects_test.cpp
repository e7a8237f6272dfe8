/*
 * Checks the camera effects at two levels. The GreyRamp tests use only the frame clock and read
 * the amounts the components compute: the grey fade, the iris radius and the tweens that move it.
 * The DrawnEffects tests render a small scene and read pixels and material values, to show that
 * those amounts reach the picture and that the outline picks the right sprites. Time runs at 60
 * frames a second, so the expected values follow from frame counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Easing.h"
#include "game/mechanics/CameraCircleFade.h"
#include "game/mechanics/CameraExtension.h"
#include "game/mechanics/GrayScreen.h"
#include "game/mechanics/ImageEffectShaders.h"
#include "game/mechanics/SpriteOutline.h"
#include "support/GameWorld.h"
#include "support/RenderWorld.h"

namespace sk::test {
namespace {

// ---- The grey fade on the frame clock (no drawing needed) ------------------------------------

using GreyRamp = GameWorld;

// The amount is the time run divided by the duration, held at 1. Thirty frames are 0.5 s: half of
// a 1 s fade, a quarter of a 2 s one. After 120 frames it is still 1, not 2.
TEST_F(GreyRamp, RampsOnceOverItsDurationFromItsFirstFrame) {
    struct Case {
        float duration;
        int frames;
        float amount;
    };
    // 60 frames a second; the first frame counts.
    const Case cases[] = {{1.f, 30, 0.5f}, {1.f, 60, 1.f}, {1.f, 120, 1.f}, {2.f, 30, 0.25f}, {0.f, 1, 1.f}};
    for (const Case& c : cases) {
        auto* grey = SceneObject::Create("Camera")->AddComponent<GrayScreen>();
        grey->curShader = ImageEffectShaders::kGray;
        grey->duration = c.duration;
        Frames(c.frames);
        EXPECT_NEAR(grey->grayScaleAmount, c.amount, 1e-4f) << c.duration << " s after " << c.frames << " frames";
        // Destroyed at once so that the next case does not run beside this one's camera.
        Object::DestroyImmediate(grey->sceneObject());
    }
}

TEST_F(GreyRamp, AFadeOfNoLengthIsGreyAtOnceEvenWhileTheGameIsPaused) {
    Time::setTimeScale(0.f);  // no time passes: 0 s of 0 s
    auto* grey = SceneObject::Create("Camera")->AddComponent<GrayScreen>();
    grey->duration = 0.f;
    Frames(2);
    // The time scale is shared static state, so it is set back before the check. A plain 0 / 0
    // would have given NaN, which equals nothing and would fail the comparison.
    Time::setTimeScale(1.f);
    EXPECT_EQ(grey->grayScaleAmount, 1.f);
}

TEST_F(GreyRamp, EnablingItAgainDoesNotRestartTheFade) {
    auto* grey = SceneObject::Create("Camera")->AddComponent<GrayScreen>();
    grey->curShader = ImageEffectShaders::kGray;
    Frames(30);
    // The time spent disabled must not count: 30 + 15 frames give 45 / 60 = 0.75. A restart would
    // give 0.25, and counting the pause would give 1.
    grey->SetEnabled(false);
    Frames(30);
    grey->SetEnabled(true);
    Frames(15);
    EXPECT_NEAR(grey->grayScaleAmount, 0.75f, 0.02f) << "paused while disabled, then on from where it was";
}

TEST_F(GreyRamp, AShaderThatCannotDrawSwitchesItOff) {
    SceneObject* o = SceneObject::Create("Camera");
    // Kept inactive until the shader is named, so the component has the bad name in place when it
    // first becomes active.
    o->SetActive(false);
    auto* grey = o->AddComponent<GrayScreen>();
    grey->curShader = "Hidden/NoSuchGrey";
    o->SetActive(true);
    EXPECT_FALSE(grey->enabled());
    auto* plain = o->AddComponent<GrayScreen>();  // no shader: a plain copy, still on
    EXPECT_TRUE(plain->enabled());
}

TEST_F(GreyRamp, TheIrisWritesItsRadiusOnlyWhenItChanges) {
    auto* fade = SceneObject::Create("Camera")->AddComponent<CameraCircleFade>();
    Frames(3);
    // Never written: the material keeps the shader's own default, which shows everything.
    EXPECT_FLOAT_EQ(fade->material()->GetFloat("_Radius"), 2.f);
    fade->radius = 0.4f;
    Frames(1);
    EXPECT_FLOAT_EQ(fade->material()->GetFloat("_Radius"), 0.4f);
    // _radius holds the value last written to the material; a write happens only when radius
    // differs from it.
    EXPECT_FLOAT_EQ(fade->_radius, 0.4f);
    fade->material()->SetFloat("_Radius", 9.f);  // someone else's value stays while the radius does
    Frames(2);
    EXPECT_FLOAT_EQ(fade->material()->GetFloat("_Radius"), 9.f);
}

TEST_F(GreyRamp, FadeInAndOutTweenTheIrisOfTheCamerasOwnFade) {
    SceneObject* o = SceneObject::Create("Camera");
    auto* camera = o->AddComponent<Camera>();
    // Closes the iris from 1.2 to 0 in 0.5 s, or 30 frames. The start value is set within the
    // call, before any frame.
    CameraExtension::FadeOut(camera, 0.5f, Easing::Type::Linear);
    auto* fade = o->GetComponent<CameraCircleFade>();
    ASSERT_NE(fade, nullptr) << "added when the camera had none";
    EXPECT_FLOAT_EQ(fade->radius, 1.2f);
    Frames(15);
    // Halfway after 15 frames. One frame moves the radius by 0.04, so the tolerance allows for
    // just over one.
    EXPECT_NEAR(fade->radius, 0.6f, 0.05f);
    // 35 frames in all, past the end of the tween, so the value must have settled at exactly 0.
    Frames(20);
    EXPECT_FLOAT_EQ(fade->radius, 0.f);
    CameraExtension::FadeIn(camera, 0.5f, Easing::Type::Linear);
    // The second fade must reuse the component; two on one camera would each hold a radius of
    // their own.
    EXPECT_EQ(CameraExtension::camFade(camera), fade) << "one fade per camera";
    Frames(35);
    EXPECT_FLOAT_EQ(fade->radius, 1.2f);
}

// ---- Drawn: the grey amount reaching the material, the outline's targets ---------------------

class DrawnEffects : public RenderWorld {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        // A skip in the base SetUp returns only from that function, so without this test the
        // camera would be made in a world that was not set up.
        if (IsSkipped()) return;
        camera_ = MakeCamera({0.f, 0.f, 1.f, 1.f});
    }
    // Unset targets and an empty list mean different things to the effect, hence the optional. A
    // call makes a new outline and a new silhouette camera; the caller destroys both before asking
    // for another.
    SpriteOutline* Outline(std::optional<std::vector<Handle<SceneObject>>> targets) {
        SceneObject* extra = SceneObject::Create("Silhouettes");
        silhouettes_ = extra->AddComponent<Camera>();
        // Disabled so that it does not draw to the screen on its own; the effect uses it for its
        // off-screen pass.
        silhouettes_->SetEnabled(false);
        auto* outline = camera_->sceneObject()->AddComponent<SpriteOutline>();
        outline->targetShader = ImageEffectShaders::kOutline;
        outline->drawOccupied = ImageEffectShaders::kOccupied;
        outline->additionalCamera = Handle<Camera>(silhouettes_);
        outline->outlineColor = {1.f, 1.f, 1.f, 1.f};
        outline->outlineWidth = 3;
        outline->targets = std::move(targets);
        return outline;
    }
    Camera* camera_ = nullptr;
    // Belongs to the latest Outline call and is valid only until the test destroys that camera.
    Camera* silhouettes_ = nullptr;
};

TEST_F(DrawnEffects, TheGreyMaterialGetsTheRampsValueAndGoesWhenDisabled) {
    auto* grey = camera_->sceneObject()->AddComponent<GrayScreen>();
    grey->curShader = ImageEffectShaders::kGray;
    // Frame() below runs one more frame, so 30 of the 60 have passed when the picture is taken.
    Frames(29);
    const Image f = Frame();
    ASSERT_TRUE(grey->curMaterial);
    EXPECT_FLOAT_EQ(grey->curMaterial->GetFloat("_LuminosityAmount"), 0.5f);
    // Blue half way to its grey (0.114).
    const Color32 c = f.GetPixel32(32, 32);
    // On the blue background half grey gives blue 255 * 1.114 / 2 = 142 and red 255 * 0.114 / 2 =
    // 14.5.
    EXPECT_NEAR(c.b, 255 * (1.f + 0.114f) / 2.f, 3);
    EXPECT_NEAR(c.r, 255 * 0.114f / 2.f, 3);
    grey->SetEnabled(false);
    // The material goes within the call, not at the next frame.
    EXPECT_FALSE(grey->curMaterial);
    EXPECT_EQ(Frame().GetPixel32(32, 32).b, 255);
}

TEST_F(DrawnEffects, AnOutlineNeedsItsTargetsSetAndItsTargetsOnALayerTheCameraDraws) {
    SpriteRenderer* piece = AddSprite("Piece", Square("Red", 20, 20, "#ff0000"));
    const int justOutside = Px(0.12f);  // the piece ends at 0.1
    struct Case {
        const char* what;
        bool setTargets;
        bool includePiece;
        int layer;
        bool outlined;
    };
    const Case cases[] = {
        {"unset targets: a plain copy", false, false, 0, false},
        {"no targets: nothing to outline", true, false, 0, false},
        {"the piece", true, true, 0, true},
        {"the piece on a layer this camera does not draw", true, true, 8, false},
    };
    // Draws every layer but 8, the one the last case moves the piece to.
    camera_->cullingMask = ~(1 << 8);
    for (const Case& c : cases) {
        piece->sceneObject()->SetLayer(c.layer);
        std::optional<std::vector<Handle<SceneObject>>> targets;
        if (c.setTargets) targets.emplace();
        // Dereferences the optional, so a case that includes the piece must also set the targets.
        if (c.includePiece) targets->emplace_back(piece->sceneObject());
        SpriteOutline* outline = Outline(targets);
        const Image f = Frame();
        const Color32 edge = f.GetPixel32(justOutside, Px(0.f));
        // The outline is white, the background blue and the piece red. Only white is high in both
        // red and green, so neither of the others can pass for an outline.
        EXPECT_EQ(edge.r > 200 && edge.g > 200, c.outlined) << c.what;
        EXPECT_EQ(f.GetPixel32(Px(0.3f), Px(0.3f)).b, 255) << c.what << ": the scene shows through";
        // Shows what the effect collected: a target on a layer the camera does not draw is left
        // out of the list, not just invisible.
        EXPECT_EQ(outline->spriteRenderers.size(), c.outlined ? 1u : 0u) << c.what;
        if (c.setTargets) {
            // The off-screen camera took the main camera's view, cleared to black, one layer.
            EXPECT_EQ(silhouettes_->cullingMask, LayerMask::GetMask({"TransparentFX"}));
            EXPECT_EQ(silhouettes_->orthographicSize, camera_->orthographicSize);
            EXPECT_EQ(silhouettes_->backgroundColor.b, 0.f);
        }
        // The outline goes before the camera it refers to, and both at once, so that the next case
        // starts with a single effect on the main camera.
        Object::DestroyImmediate(outline);
        Object::DestroyImmediate(silhouettes_->sceneObject());
    }
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
