/*
 * Checks how a canvas turns the screen size into a scale, a rectangle and a sorting order, and how
 * points convert between screen and canvas. The scaler is tested alone as plain arithmetic; the
 * other tests build scene objects and read the results through their components. A canvas that
 * already exists takes up a new screen size or render mode only when canvases update, so those
 * tests run a frame or force an update before measuring.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sk::test {
namespace {

using namespace sk::ui;

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ScalerMatchesWidthHeightOrABlendInLogSpace) {
    struct Case {
        Vector2 screen;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float scale;
    };
    // The expected scales fit a 720 x 1280 reference. For 1080 x 2400 the width gives 1080 / 720 =
    // 1.5 and the height 2400 / 1280 = 1.875, so match 0 and 1 pick one of them. For 1536 x 2048
    // the factors are 2.133 and 1.6: Expand takes the smaller, Shrink the larger.
    const Case cases[] = {
        {{720, 1280}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.f, 1.f},
        {{1080, 1920}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.f, 1.5f},
        {{1080, 1920}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.f, 1.5f},
        {{1080, 2400}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.f, 1.5f},
        {{1080, 2400}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.f, 1.875f},
        // Half-way in log space: the geometric mean of the two factors.
        {{1080, 2400}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.5f * 1.875f)},
        {{1536, 2048}, CanvasScaler::ScreenMatchMode::Expand, 0.f, 1.6f},
        {{1536, 2048}, CanvasScaler::ScreenMatchMode::Shrink, 0.f, 2048.f / 960.f},
    };
    CanvasScaler s;
    for (const Case& c : cases) {
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(c.screen, 320.f), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2.f;
    EXPECT_FLOAT_EQ(s.ScaleFor({100, 100}, 320.f), 2.f);
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize;
    EXPECT_FLOAT_EQ(s.ScaleFor({100, 100}, 192.f), 2.f);
}

TEST_F(CanvasTest, RootCanvasCoversTheScreenInCanvasUnits) {
    Screen::SetSize(1080, 2400);
    SceneObject* o = MakeCanvas();
    auto* canvas = o->GetComponent<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-4f);
    auto* rt = RectTransform::Of(o);
    // The rectangle is in canvas units, 1080 / 1.5 by 2400 / 1.5, while the world corners below
    // are in pixels.
    EXPECT_NEAR(rt->size().x, 720.f, 1e-3f);
    EXPECT_NEAR(rt->size().y, 1600.f, 1e-3f);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0.f, 1e-2f);
    EXPECT_NEAR(corners[2].x, 1080.f, 1e-2f);
    EXPECT_NEAR(corners[2].y, 2400.f, 1e-2f);

    // A top bar anchored to the top edge sits at the top of any screen.
    RectTransform* bar = MakeRect("Bar", rt, {0, 0, 720, 100});
    // With anchors and pivot all at the top-left, position zero puts the bar's top edge on the
    // canvas's. Its 100 units are 150 pixels at scale 1.5, hence 2400 down to 2250.
    bar->setAnchorMin({0, 1});
    bar->setAnchorMax({0, 1});
    bar->setPivot({0, 1});
    bar->setAnchoredPosition({0, 0});
    bar->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 2400.f, 1e-2f);
    EXPECT_NEAR(corners[0].y, 2250.f, 1e-2f);

    // The screen turns: the canvas follows on the next frame.
    Screen::SetSize(720, 1280);
    Frames(1);
    EXPECT_NEAR(canvas->scaleFactor(), 1.f, 1e-4f);
    bar->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 1280.f, 1e-2f);
}

TEST_F(CanvasTest, NestedCanvasesInheritOrOverrideTheSorting) {
    SceneObject* root = MakeCanvas("Root", 3);
    SceneObject* window = MakeRect("Window", root->transform(), {0, 0, 100, 100})->sceneObject();
    auto* nested = window->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root->GetComponent<Canvas>());
    EXPECT_EQ(nested->sortingOrder(), 3);
    EXPECT_EQ(nested->sortingCanvas(), root->GetComponent<Canvas>());
    // Until overriding is on, the nested canvas reports the root's 3; then its own 50 counts. The
    // scale stays the root's either way.
    nested->setOverrideSorting(true);
    nested->setSortingOrder(50);
    EXPECT_EQ(nested->sortingOrder(), 50);
    EXPECT_EQ(nested->sortingCanvas(), nested);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), root->GetComponent<Canvas>()->scaleFactor());
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraViewAndConvertsPoints) {
    SceneObject* camObject = SceneObject::Create("UICamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 6.4f;
    camObject->transform()->setPosition({0, 0, -10});
    SceneObject* o = MakeCanvas();
    auto* canvas = o->GetComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 5.f;
    // No frame runs here, so the new mode, camera and distance have to be applied by hand before
    // measuring.
    Canvas::ForceUpdateCanvases();
    auto* rt = RectTransform::Of(o);
    // The plane lies 5 in front of the camera at z -10. The orthographic size is half the view's
    // height, so half its width is 6.4 x 720 / 1280 = 3.6.
    EXPECT_NEAR(rt->position().z, -5.f, 1e-4f);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].y, 6.4f, 1e-3f);  // the top of the view
    EXPECT_NEAR(corners[2].x, 3.6f, 1e-3f);
    EXPECT_EQ(canvas->eventCamera(), cam);

    // One canvas unit is one pixel here, so the button's pivot, its lower-left corner, is at pixel
    // (100, 200) and x 90 misses it by 10.
    RectTransform* button = MakeRect("Button", rt, {100, 200, 50, 50});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*button, {125, 225}, cam, local));
    EXPECT_NEAR(local.x, 25.f, 1e-2f);
    EXPECT_NEAR(local.y, 25.f, 1e-2f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*button, {110, 210}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*button, {90, 210}, cam));
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, button->position());
    EXPECT_NEAR(screen.x, 100.f, 1e-2f);
    EXPECT_NEAR(screen.y, 200.f, 1e-2f);
}

}  // namespace
}  // namespace sk::test
