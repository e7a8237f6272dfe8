/*
 * Puts one image effect at a time on the main camera of a small scene and compares the drawn frame
 * with a stored picture. The fixture builds the camera, the box and the disc anew for each test;
 * the test then adds the effect component, sets its fields and only then draws, so the first frame
 * already shows those values. Each test also expects no logged error, because a picture within the
 * tolerance does not prove that the effect ran without complaint.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ScreenshotMatch.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/CameraCircleFade.h"
#include "game/mechanics/GrayScreen.h"
#include "game/mechanics/ImageEffectShaders.h"
#include "game/mechanics/SpriteOutline.h"
#include "game/mechanics/WaterCamera.h"
#include "support/RenderWorld.h"

namespace sk::test {
namespace {

// Each camera effect over one small scene: a blue sky, a red box left of centre, a yellow disc right
// of it, as the player would see them.
class ImageEffectShots : public RenderWorld {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        // A skip raised in the base SetUp returns only from that method, so it has to be asked for
        // here before the scene is built.
        if (IsSkipped()) return;
        SetFrameSize(128, 96);
        camera_ = MakeCamera(Color{0.35f, 0.6f, 0.9f, 1.f}, "Main");
        box_ = AddSprite("Box", Square("RedBox", 30, 40, "#d62828"), {-0.25f, -0.05f, 0.f});
        disc_ = AddSprite("Disc", Svg("YellowDisc", "<svg xmlns='http://www.w3.org/2000/svg' width='36' height='36'>"
                                                   "<circle cx='18' cy='18' r='17' fill='#ffd23f'/></svg>"),
                          {0.3f, 0.1f, 0.f});
    }
    Camera* camera_ = nullptr;
    SpriteRenderer* box_ = nullptr;
    SpriteRenderer* disc_ = nullptr;
};

TEST_F(ImageEffectShots, GreyHalfWayAndWhollyGrey) {
    auto* grey = camera_->sceneObject()->AddComponent<GrayScreen>();
    grey->curShader = ImageEffectShaders::kGray;
    grey->duration = 1.f;
    Frames(29);
    const Image half = Frame();  // 30 frames: half a second
    EXPECT_NEAR(grey->grayScaleAmount, 0.5f, 1e-3f);
    EXPECT_TRUE(MatchesScreenshot(half, "effect_grey_half"));
    // These 40 frames and the one drawn for the picture bring the count to 71. At 60 frames a
    // second the fade of 1 second is over by frame 60, so the grey is complete.
    Frames(40);
    EXPECT_TRUE(MatchesScreenshot(Frame(), "effect_grey_full"));
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(ImageEffectShots, IrisHalfClosed) {
    auto* fade = camera_->sceneObject()->AddComponent<CameraCircleFade>();
    fade->radius = 0.3f;
    EXPECT_TRUE(MatchesScreenshot(Frame(), "effect_circle"));
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(ImageEffectShots, WaterRipples) {
    auto* water = camera_->sceneObject()->AddComponent<WaterCamera>();
    water->waterMaterial = ImageEffectShaders::MakeMaterial(ImageEffectShaders::kWater);
    water->waterMaterial->SetFloat("_Amplitude", 0.02f);
    water->waterMaterial->SetVector("_Tint", {0.75f, 0.9f, 1.f, 1.f});
    EXPECT_TRUE(MatchesScreenshot(Frame(), "effect_water"));
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(ImageEffectShots, OutlineAroundTheDisc) {
    SceneObject* extra = SceneObject::Create("OutlineCamera");
    auto* silhouettes = extra->AddComponent<Camera>();
    // Disabled, this camera takes no turn of its own in the frame; the outline effect gets hold of
    // it through additionalCamera.
    silhouettes->SetEnabled(false);
    auto* outline = camera_->sceneObject()->AddComponent<SpriteOutline>();
    outline->targetShader = ImageEffectShaders::kOutline;
    outline->drawOccupied = ImageEffectShaders::kOccupied;
    outline->additionalCamera = Handle<Camera>(silhouettes);
    outline->outlineColor = {1.f, 1.f, 1.f, 1.f};
    outline->outlineWidth = 3;
    // Only the disc is listed, so the box in the same picture shows what an object outside the
    // list looks like.
    outline->targets = std::vector<Handle<SceneObject>>{Handle<SceneObject>(disc_->sceneObject())};
    EXPECT_TRUE(MatchesScreenshot(Frame(), "effect_outline"));
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
