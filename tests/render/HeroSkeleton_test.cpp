#include <gtest/gtest.h>

#include "ScreenshotMatch.h"
#include "engine/core/Application.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/meta/ParticleMask.h"
#include "game/meta/SkeletonAutoAttach.h"
#include "game/meta/SkinManager.h"
#include "support/RenderWorld.h"

namespace sk::test {
namespace {

// The shipped heroes, drawn from their templates in the repository's assets.
class HeroSkeleton : public RenderWorld, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        if (IsSkipped()) return;
        Application::SetAssetsPath(SK_ASSETS_DIR);
        Resources::ClearCache();
        SetFrameSize(240, 280);
        MakeCamera(Color{0.9f, 0.95f, 1.f, 1.f});
    }
};

TEST_P(HeroSkeleton, StandsInItsSetupPoseAndMovesWhenItActs) {
    auto tpl = Resources::Load<ObjectTemplate>(std::string("Hero/") + GetParam());
    ASSERT_TRUE(tpl) << log_.Dump();
    SceneObject* hero = tpl->Instantiate();
    hero->transform()->setPosition({0.f, -1.3f, 0.f});
    auto* renderer = hero->GetComponent<SkeletonRenderer>();
    ASSERT_TRUE(renderer && renderer->valid()) << log_.Dump();
    renderer->timeScale = 0.f;  // the setup pose, whatever the frame clock says
    Frame();
    const Image still = Frame();
    EXPECT_TRUE(MatchesScreenshot(still, std::string("hero_") + GetParam(), 24, 0.01)) << log_.Dump();
    // The action lifts the hero off the ground and swings an arm: the picture changes.
    renderer->timeScale = 1.f;
    renderer->state()->SetAnimation(0, "action", false);
    renderer->Advance(0.3f);
    renderer->timeScale = 0.f;
    const Image acting = Frame();
    int changed = 0;
    for (int y = 0; y < acting.height(); ++y)
        for (int x = 0; x < acting.width(); ++x) changed += acting.GetPixel32(x, y).r != still.GetPixel32(x, y).r;
    EXPECT_GT(changed, 500);
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroSkeleton, testing::Values("Mia", "Tom"));

// Mia in the gardener's outfit: the shirt and the straw hat come from the skin's own atlas page.
TEST_F(HeroSkeleton, DressedInAnOutfitFromItsSkinAtlas) {
    Prefs::SetString(SkinManager::DATE_KEY, R"({"ShowIndex":0,"ProgressValue":0,"Own":["cloth03"],"UseSkin":"cloth03"})");
    SceneObject* app = SceneObject::Create("Skins");
    app->AddComponent<SkinManager>();
    SceneObject* hero = Resources::Load<ObjectTemplate>("Hero/Mia")->Instantiate();
    hero->transform()->setPosition({0.f, -1.3f, 0.f});
    hero->AddComponent<SkeletonAutoAttach>();
    auto* renderer = hero->GetComponent<SkeletonRenderer>();
    ASSERT_TRUE(renderer && renderer->valid()) << log_.Dump();
    renderer->timeScale = 0.f;
    Frame();
    EXPECT_TRUE(MatchesScreenshot(Frame(), "hero_Mia_cloth03", 24, 0.01)) << log_.Dump();
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// The clip shader of particle effects in scrolling lists compiles on the device.
class ParticleClipShader : public RenderWorld {};

TEST_F(ParticleClipShader, Compiles) {
    if (IsSkipped()) return;
    Material material(ParticleMask::kClipShader);
    EXPECT_TRUE(material.shader()) << log_.Dump();
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
