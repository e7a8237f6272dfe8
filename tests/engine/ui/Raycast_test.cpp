/*
 * Checks what lies under a screen point and in which order the hits come, front-most first. HitsAt
 * sends a point through the event system's RaycastAll, which gathers results from the raycasters
 * in the scene, and returns the names of the objects hit. The tests arrange canvases, groups,
 * masks and cameras around overlapping targets and compare those names. Canvases are brought up to
 * date before the first query, since no frame runs to do it. The last test goes one step further
 * and lets a hit receive real pointer events.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace sk::test {
namespace {

using namespace sk::ui;

// Stands in for the 2D-collider raycaster: one hit for every object listed, seen by `camera`.
class FakeWorldRaycaster : public BaseRaycaster {
public:
    std::vector<Handle<SceneObject>> hits;
    Handle<Camera> camera;
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override {
        // The event's position is copied into the result but not compared with anything, so a
        // listed object is hit at whatever point is asked for.
        for (auto& h : hits) {
            RaycastResult r;
            r.gameObject = h;
            // Names the raycaster the hit came from, through which its eventCamera() can be
            // reached.
            r.module = this;
            r.distance = 10.f;
            // The number of results so far, so hits added later get a higher index and keep their
            // order.
            r.index = static_cast<float>(out.size());
            r.screenPosition = e.position;
            out.push_back(r);
        }
    }
    Camera* eventCamera() const override { return camera.get(); }
};

class HoleFilter : public Behaviour, public ICanvasRaycastFilter {
public:
    // Lets through points to the right of x = 50: in the test below 20 is refused and 70 passes.
    bool IsRaycastLocationValid(Vector2 p, Camera*) override { return p.x > 50.f; }
};

class RaycastTest : public UiTest {
protected:
    std::vector<std::string> HitsAt(Vector2 p) {
        // A bare event with just a position is enough, because nothing is dispatched and no press
        // or hover state changes.
        PointerEventData data;
        data.position = p;
        std::vector<RaycastResult> results;
        EventSystem::current()->RaycastAll(data, results);
        std::vector<std::string> names;
        for (auto& r : results) names.push_back(r.gameObject->name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(RaycastTest, LaterSiblingsAndHigherCanvasesComeFirst) {
    SceneObject* low = MakeCanvas("Low", 0);
    SceneObject* high = MakeCanvas("High", 10);
    MakeTarget("A", low->transform(), {0, 0, 100, 100});
    SceneObject* b = MakeTarget("B", low->transform(), {0, 0, 100, 100});
    MakeTarget("BChild", b->transform(), {0, 0, 50, 50});
    MakeTarget("H", high->transform(), {0, 0, 100, 100});
    Canvas::ForceUpdateCanvases();
    // High's sorting order of 10 puts H first. Within a canvas a child comes before its parent,
    // and a later sibling before an earlier one.
    EXPECT_EQ(HitsAt({20, 20}), (Names{"H", "BChild", "B", "A"}));
    // BChild covers 50 x 50, so this point misses it but still hits the three larger targets.
    EXPECT_EQ(HitsAt({70, 70}), (Names{"H", "B", "A"}));
    EXPECT_TRUE(HitsAt({170, 70}).empty());

    // A window nested in the low canvas that overrides the sorting goes above the high canvas.
    SceneObject* window = MakeRect("Window", low->transform(), {0, 0, 720, 1280})->sceneObject();
    auto* wc = window->AddComponent<Canvas>();
    wc->setOverrideSorting(true);
    wc->setSortingOrder(50);
    // The nested canvas gets a raycaster of its own, as the graphics in it belong to that canvas
    // and not to the outer one.
    window->AddComponent<GraphicRaycaster>();
    MakeTarget("W", window->transform(), {0, 0, 100, 100});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(HitsAt({20, 20}).front(), "W");
}

TEST_F(RaycastTest, BlockersOfEveryKind) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* a = MakeTarget("A", canvas->transform(), {0, 0, 100, 100});
    SceneObject* b = MakeTarget("B", canvas->transform(), {0, 0, 100, 100});
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(HitsAt({20, 20}), (Names{"B", "A"}));

    // No canvas update follows this change or the group changes below, so the flags have to be
    // read when the ray is cast.
    b->GetComponent<ui::Image>()->raycastTarget = false;
    EXPECT_EQ(HitsAt({20, 20}), (Names{"A"}));
    // Restored so that the next step tests the group alone.
    b->GetComponent<ui::Image>()->raycastTarget = true;

    auto* group = b->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(HitsAt({20, 20}), (Names{"A"}));
    // A disabled group counts as no group, although blocksRaycasts is still false.
    group->SetEnabled(false);
    EXPECT_EQ(HitsAt({20, 20}), (Names{"B", "A"}));

    // A group that ignores its parents lets its children be hit below a non-blocking group.
    SceneObject* panel = MakeRect("Panel", canvas->transform(), {200, 0, 200, 200})->sceneObject();
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    SceneObject* inner = MakeTarget("Inner", panel->transform(), {0, 0, 100, 100});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(HitsAt({220, 20}).empty());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    // The search for blocking groups stops at this one, so the panel's setting no longer reaches
    // Inner.
    innerGroup->ignoreParentGroups = true;
    EXPECT_EQ(HitsAt({220, 20}), (Names{"Inner"}));

    // A custom filter on a parent.
    a->AddComponent<HoleFilter>();
    // B covers the same area as A and would still be hit, which would hide the effect of the
    // filter.
    b->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(HitsAt({20, 20}).empty());
    EXPECT_EQ(HitsAt({70, 20}), (Names{"A"}));
}

TEST_F(RaycastTest, ClippingAndMasksStopHitsOutsideThem) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* view = MakeRect("View", canvas->transform(), {100, 100, 200, 200})->sceneObject();
    view->AddComponent<RectMask2D>();
    // View spans x from 100 to 300. Wide starts 100 to the left of it and spans 0 to 600, so x =
    // 50 lies inside Wide but outside the clip.
    MakeTarget("Wide", view->transform(), {-100, 0, 600, 100});
    SceneObject* masked = MakeRect("Masked", canvas->transform(), {400, 100, 100, 100})->sceneObject();
    masked->AddComponent<ui::Image>();
    masked->AddComponent<Mask>();
    // The mask spans x from 400 to 500 and Spill 400 to 700, so x = 600 is on Spill but outside
    // the mask. Unlike the clip, which has no image, the mask's own image is hit as well, behind
    // its child.
    MakeTarget("Spill", masked->transform(), {0, 0, 300, 50});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(HitsAt({150, 120}), (Names{"Wide"}));
    EXPECT_TRUE(HitsAt({50, 120}).empty()) << "outside the clipping rectangle";
    EXPECT_EQ(HitsAt({450, 120}), (Names{"Spill", "Masked"}));
    EXPECT_TRUE(HitsAt({600, 120}).empty()) << "outside the mask";
}

TEST_F(RaycastTest, OverlayUiComesBeforeTheWorldAndCamerasByDepth) {
    SceneObject* canvas = MakeCanvas();
    MakeTarget("Button", canvas->transform(), {0, 0, 100, 100});
    SceneObject* camObject = SceneObject::Create("Main Camera");
    auto* cam = camObject->AddComponent<Camera>();
    SceneObject* piece = SceneObject::Create("Piece");
    auto* world = camObject->AddComponent<FakeWorldRaycaster>();
    world->hits.emplace_back(piece);
    world->camera = cam;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(HitsAt({20, 20}), (Names{"Button", "Piece"}));
    // The point lies off the button, so the world hit is what remains.
    EXPECT_EQ(HitsAt({300, 300}), (Names{"Piece"}));
    EXPECT_TRUE(EventSystem::current() != nullptr);

    // A camera canvas seen by a deeper camera than the world's comes first as well.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    SceneObject* uiCamObject = SceneObject::Create("UICamera");
    auto* uiCam = uiCamObject->AddComponent<Camera>();
    uiCam->depth = 5.f;
    uiCamObject->transform()->setPosition({0, 0, -10});
    SceneObject* camCanvas = MakeCanvas("CameraCanvas");
    camCanvas->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    camCanvas->GetComponent<Canvas>()->worldCamera = uiCam;
    MakeTarget("CamButton", camCanvas->transform(), {0, 0, 100, 100});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(HitsAt({20, 20}), (Names{"CamButton", "Piece"}));
    // Changing the depth is enough to swap the order, without a canvas update, because hits are
    // sorted by the cameras' current depth.
    uiCam->depth = -5.f;
    EXPECT_EQ(HitsAt({20, 20}), (Names{"Piece", "CamButton"}));
}

TEST_F(RaycastTest, WorldSpaceCanvasesAreHitThroughTheMainCamera) {
    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    // The view is 2 * 6.4 = 12.8 units high, the same as the canvas at 1280 * 0.01. Canvas units
    // and screen points therefore line up, and Sign's 100 x 100 can be probed at 50 and 150.
    camObject->AddComponent<Camera>()->orthographicSize = 6.4f;
    camObject->transform()->setPosition({0, 0, -10});
    SceneObject* board = MakeCanvas("Board");
    auto* canvas = board->GetComponent<Canvas>();
    // Switched to world space before the size is set, since a screen canvas takes its size from
    // the screen.
    canvas->renderMode = RenderMode::WorldSpace;
    auto* rt = RectTransform::Of(board);
    rt->setSizeDelta({720, 1280});
    rt->setLocalScale({0.01f, 0.01f, 0.01f});
    rt->setPosition({0, 0, 0});
    MakeTarget("Sign", board->transform(), {0, 0, 100, 100});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(rt->size().x, 720.f, 1e-3f) << "a world canvas keeps its own size";
    EXPECT_EQ(HitsAt({50, 50}), (Names{"Sign"}));
    EXPECT_TRUE(HitsAt({150, 50}).empty());
}

TEST_F(RaycastTest, PointerEventsReachWorldObjectsThroughAnyRaycaster) {
    SceneObject* camObject = SceneObject::Create("Main Camera");
    auto* world = camObject->AddComponent<FakeWorldRaycaster>();
    // No canvas is made in this test, so it sets up the event system itself.
    MakeEventSystem();
    SceneObject* piece = SceneObject::Create("Piece");
    piece->AddComponent<EventRecorder>()->log = &events_;
    world->hits.emplace_back(piece);
    Tap({10, 10});
    // The piece has no RectTransform or image. A raycaster that reports it is enough for the full
    // sequence of a tap.
    EXPECT_EQ(events_, (std::vector<std::string>{"Piece:Enter", "Piece:Down", "Piece:PotentialDrag", "Piece:Up",
                                                 "Piece:Click", "Piece:Exit"}));
}

}  // namespace
}  // namespace sk::test
