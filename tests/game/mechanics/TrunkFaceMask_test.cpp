/*
 * Cuts holes into a square of sand and reads back the texture that its face is drawn from. The
 * fixture builds one trunk with its face renderer and a finger that cuts it; Dig sends a cut
 * through the shared terrain manager, and Texel turns a world point into a pixel of the image read
 * back. The tests compare colours at chosen points, with draw and stamp counts to prove that the
 * work was really done.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "game/mechanics/DestructibleTerrainManager.h"
#include "game/mechanics/DestructibleTrunk.h"
#include "game/mechanics/DestructibleTrunkFaceRenderer.h"
#include "game/mechanics/RuntimeCircleClipper.h"
#include "support/RenderWorld.h"

namespace sk::test {
namespace {

// The mask of a 4 x 4 trunk at the origin: 256 texels a world unit, texel (0, 0) at its lower-left.
class TrunkFaceMask : public RenderWorld {
protected:
    // The base SetUp may skip the test, and its return does not end this one, so IsSkipped is
    // asked before anything is built. Components are added and filled in while the object is
    // inactive, so that block size, resolution and materials are in place when it is switched on.
    void SetUp() override {
        RenderWorld::SetUp();
        if (IsSkipped()) return;
        DestructibleTerrainManager::ResetForTests();
        SceneObject* o = SceneObject::Create("Sand");
        o->SetActive(false);
        face_ = o->AddComponent<DestructibleTrunkFaceRenderer>();
        face_->brushMaterial = std::make_shared<Material>("TerrainBrush");
        trunk_ = o->AddComponent<DestructibleTrunk>();
        trunk_->blockSize = 1.f;
        trunk_->resolutionX = trunk_->resolutionY = 4;
        trunk_->faceMaterial = std::make_shared<Material>("TerrainFace");
        o->SetActive(true);
        finger_ = SceneObject::Create("Finger")->AddComponent<RuntimeCircleClipper>();
    }
    // The finger's shape has to be built at the point before the manager clips with it. Each call
    // is a fresh touch, so two digs are not joined into a stroke.
    void Dig(Vector2 at, ClipType type) {
        finger_->clipType = type;
        finger_->touchPhase = TouchPhase::Began;
        finger_->currentTouchPoint = at;
        finger_->Build(at);
        DestructibleTerrainManager::Instance()->Clip(*finger_, type);
    }
    // World 1.7 gives 435.2, cut down to texel 435. The point must lie inside the trunk, from 0 up
    // to but not including 4.
    Color32 Texel(const Image& mask, Vector2 world) {
        return mask.GetPixel32(static_cast<int>(world.x * 256.f), static_cast<int>(world.y * 256.f));
    }
    DestructibleTrunkFaceRenderer* face_ = nullptr;
    DestructibleTrunk* trunk_ = nullptr;
    RuntimeCircleClipper* finger_ = nullptr;
};

bool White(Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

TEST_F(TrunkFaceMask, StartsWhiteAndShowsDugAndFilledSandWhereTheShapesWere) {
    RenderTexture* mask = face_->GetRenderTexture();
    ASSERT_NE(mask, nullptr);
    // 4 world units of 256 texels each.
    EXPECT_EQ(mask->width(), 1024);
    EXPECT_FALSE(mask->hasStencil());
    Image fresh = mask->ReadPixels();
    for (int y = 0; y < 1024; y += 97)
        for (int x = 0; x < 1024; x += 89) ASSERT_TRUE(White(fresh.GetPixel32(x, y))) << x << "," << y;

    const long long draws = Graphics::drawsMade();
    Dig({1.f, 1.f}, ClipType::Sub);
    // One dig costs exactly two draws on the mask.
    EXPECT_EQ(Graphics::drawsMade() - draws, 2);
    Dig({3.f, 3.f}, ClipType::Sub);
    Dig({3.f, 3.f}, ClipType::Add);
    Image after = mask->ReadPixels();
    // Dug: no sand, the tunnel mark. Filled: sand again, without the crust. Elsewhere untouched.
    Color32 dug = Texel(after, {1.f, 1.f});
    EXPECT_EQ(dug.r, 0);
    EXPECT_EQ(dug.b, 255);
    EXPECT_EQ(dug.a, 255);
    Color32 filled = Texel(after, {3.f, 3.f});
    EXPECT_EQ(filled.r, 255);
    EXPECT_EQ(filled.g, 0);
    EXPECT_EQ(filled.b, 0);
    EXPECT_TRUE(White(Texel(after, {1.f, 1.7f})));  // above the first hole
    EXPECT_TRUE(White(Texel(after, {1.7f, 1.f})));  // right of it
    EXPECT_TRUE(White(Texel(after, {3.f, 1.f})));
    EXPECT_TRUE(White(Texel(after, {1.f, 3.f})));
}

TEST_F(TrunkFaceMask, AStampOutsideTheTrunkLeavesTheMaskAsItWas) {
    RenderTexture* mask = face_->GetRenderTexture();
    ASSERT_NE(mask, nullptr);
    Dig({-0.9f, 2.f}, ClipType::Sub);  // a near miss on the left: stamped, but outside 0..1
    // The count shows that the stamp was made, so the white mask below is not the result of a
    // skipped call.
    EXPECT_EQ(face_->stampCount(), 1);
    Image after = mask->ReadPixels();
    // Column 0 is the edge nearest to the stamp.
    for (int y = 0; y < 1024; y += 31) EXPECT_TRUE(White(after.GetPixel32(0, y))) << y;
    EXPECT_NEAR(trunk_->SandArea(), 16.0, 1e-9);
}

}  // namespace
}  // namespace sk::test
