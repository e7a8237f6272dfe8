/*
 * Draws real canvases with a headless device and checks single pixels of the frame that comes
 * back. The fixture starts the renderer, registers a pass that blackens the frame and makes one
 * canvas; tests add widgets under it, run a frame and compare colours within a tolerance. Canvas
 * units and pixels coincide, so a rectangle given to a widget can be compared directly with pixel
 * coordinates. The rebuild tests also read running counters, to show that unchanged canvases do no
 * work and that changed ones are still drawn correctly in the next frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/Tween.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace sk::test {
namespace {

using ui::RectTransform;

// Canvases drawn by the headless device over a black frame, then read back.
class DrawnTest : public UiTest {
protected:
    // Without a GL context the test is skipped from here, before the pass and the canvas exist;
    // TearDown still runs and has to cope with that. The log is cleared last, so a test that
    // expects an empty log sees only messages of its own.
    void SetUp() override {
        UiTest::SetUp();
        if (!RenderSystem::Start({})) GTEST_SKIP() << "needs a GL ES 3 context: " << log_.Dump();
        // This has to run before the canvases draw: pixels that no widget covers are expected to
        // be black, and nothing of an earlier frame may remain in them.
        clear_ = RenderSystem::AddPass(-100, [](Renderer2D& r) {
            r.Begin();
            r.Clear(Color::black());
            r.End();
        });
        canvas_ = MakeCanvas();
        log_.Clear();
    }
    // Undoes SetUp in reverse: the pass and the scene objects go while the renderer is still
    // running, and the base fixture goes last.
    void TearDown() override {
        if (clear_) RenderSystem::RemovePass(clear_);
        World::Reset();
        RenderSystem::Stop();
        UiTest::TearDown();
    }
    // Adds a plain coloured rectangle, as no sprite is set. The rectangle is relative to the
    // parent and may reach outside it, which the clipping tests rely on. The image is returned so
    // that a test can change it further.
    ui::Image* Box(const std::string& name, Transform* parent, Rect r, Color c) {
        auto* image = MakeRect(name, parent, r)->sceneObject()->AddComponent<ui::Image>();
        image->color = c;
        return image;
    }
    Color32 PixelAt(int x, int y) {
        sk::Image frame = RenderSystem::device()->ReadPixels();
        return frame.GetPixel32(x, y);
    }
    // Runs one frame first, so changes made just before the call are in the picture returned.
    sk::Image Frame() {
        Frames(1);
        return RenderSystem::device()->ReadPixels();
    }
    // Compares red, green and blue separately and leaves alpha out. With the default tolerance a
    // channel of 125 passes for 128 and 124 does not, which absorbs rounding in blending and
    // rasterizing. On failure both colours go into the message.
    static ::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 3) {
        auto ok = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
        if (ok(got.r, want.r) && ok(got.g, want.g) && ok(got.b, want.b)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") instead of ("
                                             << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
    }
    // Zero means that no pass was registered, as after a skipped SetUp.
    EventToken clear_ = 0;
    SceneObject* canvas_ = nullptr;
};

const Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// Red covers x 100 to 300 and green x 150 to 350, so (200, 175) lies in both and (330, 230) in
// green alone. The white box is created after the blue one in the same place, so only the sort
// orders, 10 against -5, can put blue on top.
TEST_F(DrawnTest, ImagesDrawInHierarchyOrderAndCanvasesBySortOrder) {
    Box("Red", canvas_->transform(), {100, 100, 200, 100}, Color{1, 0, 0, 1});
    Box("Green", canvas_->transform(), {150, 150, 200, 100}, Color{0, 1, 0, 1});
    SceneObject* top = MakeCanvas("Top", 10);
    Box("Blue", top->transform(), {400, 100, 100, 100}, Color{0, 0, 1, 1});
    SceneObject* under = MakeCanvas("Under", -5);
    Box("Hidden", under->transform(), {400, 100, 100, 100}, Color{1, 1, 1, 1});
    sk::Image f = Frame();
    EXPECT_TRUE(Near(f.GetPixel32(120, 120), kRed));
    EXPECT_TRUE(Near(f.GetPixel32(200, 175), kGreen)) << "the later sibling on top";
    EXPECT_TRUE(Near(f.GetPixel32(330, 230), kGreen));
    EXPECT_TRUE(Near(f.GetPixel32(90, 120), kBlack));
    EXPECT_TRUE(Near(f.GetPixel32(450, 150), kBlue)) << "the higher canvas on top";
    EXPECT_TRUE(log_.entries().empty()) << log_.Dump();
}

TEST_F(DrawnTest, SpritesSlicesAndFills) {
    WriteAsset("Resources/UI/Square.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#ffffff"/><rect x="10" y="10" width="20" height="20" fill="#ff0000"/></svg>)");
    // The border gives the slicing its fixed edges. Drawn at 400 x 200, the 10 pixel edges keep
    // their width and the red 20 x 20 middle stretches to 380 x 180; x 495 falls in the right
    // edge, which starts at 490.
    WriteAsset("Resources/UI/Square.svg.meta.json", R"({"border": {"left": 10, "bottom": 10, "right": 10, "top": 10}})");
    auto sprite = Resources::Load<SpriteAsset>("UI/Square");
    ASSERT_TRUE(sprite);
    ui::Image* sliced = Box("Sliced", canvas_->transform(), {100, 100, 400, 200}, Color::white());
    sliced->sprite = sprite;
    sliced->type = ui::Image::Type::Sliced;
    ui::Image* filled = Box("Filled", canvas_->transform(), {100, 400, 200, 200}, Color{0, 0, 1, 1});
    filled->type = ui::Image::Type::Filled;
    filled->fillMethod = ui::Image::FillMethod::Horizontal;
    // Half of 200 units, filled from the left: blue ends at x 200, so 150 is covered and 250 is
    // not.
    filled->fillAmount = 0.5f;
    sk::Image f = Frame();
    EXPECT_TRUE(Near(f.GetPixel32(105, 105), Color32{255, 255, 255, 255})) << "the corner keeps its 10 px border";
    EXPECT_TRUE(Near(f.GetPixel32(300, 200), kRed)) << "the centre stretches";
    EXPECT_TRUE(Near(f.GetPixel32(495, 200), Color32{255, 255, 255, 255}));
    EXPECT_TRUE(Near(f.GetPixel32(150, 500), kBlue));
    EXPECT_TRUE(Near(f.GetPixel32(250, 500), kBlack)) << "the unfilled half";
}

TEST_F(DrawnTest, ScrollViewsClipTheirContentAndMasksFollowTheShape) {
    RectTransform* view = MakeRect("View", canvas_->transform(), {100, 100, 200, 200});
    view->sceneObject()->AddComponent<ui::RectMask2D>();
    auto* scroll = view->sceneObject()->AddComponent<ui::ScrollRect>();
    // The content spans x 0 to 600 on screen and the view only 100 to 300. Both 90 and 320 would
    // therefore be red without the clip.
    ui::Image* content = Box("Content", view, {-100, 50, 600, 100}, Color{1, 0, 0, 1});
    scroll->content = content->rectTransform();
    WriteAsset("Resources/UI/Dot.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><circle cx="50" cy="50" r="50" fill="#fff"/></svg>)");
    ui::Image* dot = Box("Dot", canvas_->transform(), {400, 100, 200, 200}, Color::white());
    dot->sprite = Resources::Load<SpriteAsset>("UI/Dot");
    dot->sceneObject()->AddComponent<ui::Mask>()->showMaskGraphic = false;
    // This child is larger than the mask on every side, so wherever green is missing the mask has
    // cut it. The circle has radius 100 around (500, 200); (410, 110) is about 127 away from that
    // centre, inside the square but outside the shape.
    Box("Inside", dot->transform(), {-50, -50, 300, 300}, Color{0, 1, 0, 1});
    sk::Image f = Frame();
    EXPECT_TRUE(Near(f.GetPixel32(150, 200), kRed));
    EXPECT_TRUE(Near(f.GetPixel32(90, 200), kBlack)) << "clipped left of the view";
    EXPECT_TRUE(Near(f.GetPixel32(320, 200), kBlack)) << "clipped right of the view";
    EXPECT_TRUE(Near(f.GetPixel32(500, 200), kGreen)) << "inside the circle";
    EXPECT_TRUE(Near(f.GetPixel32(410, 110), kBlack)) << "a corner of the mask's square, outside its circle";
    EXPECT_TRUE(Near(f.GetPixel32(380, 200), kBlack)) << "outside the mask's rectangle";
    // Scrolled, the content moves inside the view and stays clipped.
    content->rectTransform()->setAnchoredPosition({-300, 50});
    // The content now spans x -200 to 400. It still lies under both sampled points, so black at
    // 320 is again the clip's doing.
    f = Frame();
    EXPECT_TRUE(Near(f.GetPixel32(290, 200), kRed));
    EXPECT_TRUE(Near(f.GetPixel32(320, 200), kBlack));
}

TEST_F(DrawnTest, GroupAlphaAndText) {
    // White at half alpha over black gives 255 x 0.5, about 128 in each channel.
    Box("Half", canvas_->transform(), {100, 100, 100, 100}, Color{1, 1, 1, 1})
        ->sceneObject()
        ->AddComponent<ui::CanvasGroup>()
        ->alpha = 0.5f;
    RectTransform* label = MakeRect("Label", canvas_->transform(), {300, 100, 300, 100});
    auto* text = label->sceneObject()->AddComponent<ui::Text>();
    text->text = "WWWW";
    text->fontSize = 60;
    text->color = Color{0, 1, 0, 1};
    text->alignment = ui::TextAnchor::MiddleCenter;
    sk::Image f = Frame();
    EXPECT_TRUE(Near(f.GetPixel32(150, 150), Color32{128, 128, 128, 255}, 4));
    int green = 0, outside = 0;
    // Scans the label's rectangle with a margin around it, starting at x 250 to stay clear of the
    // white box. Only clearly green pixels count, so faint antialiased edges are ignored; one such
    // pixel outside the rectangle fails the test.
    for (int y = 0; y < 300; ++y)
        for (int x = 250; x < 700; ++x) {
            Color32 p = f.GetPixel32(x, y);
            if (p.g > 128 && p.r < 64) {
                bool in = x >= 300 && x < 600 && y >= 100 && y < 200;
                (in ? green : outside)++;
            }
        }
    EXPECT_GT(green, 200) << "the text's ink";
    EXPECT_EQ(outside, 0) << "centred inside its rectangle";
    EXPECT_GT(text->rasterized().lineCount, 0);
}

// A canvas orders its graphics again only when something below it changed, and builds only the
// meshes that changed; whatever path the change takes, it shows in the frame that follows.
class RebuildTest : public DrawnTest {
protected:
    // Totals that keep growing across all canvases, so tests compare a later reading with an
    // earlier one and never use the values themselves.
    struct Counts {
        std::uint64_t ordered, meshes;
    };
    static Counts Now() { return {ui::Canvas::graphicsOrdered(), ui::Graphic::meshesBuilt()}; }
};

TEST_F(RebuildTest, IdleFramesOrderNothingAndOneTextBuildsOnlyItsOwnMesh) {
    std::vector<ui::Text*> texts;
    for (int i = 0; i < 3; ++i) {
        Box("Box" + std::to_string(i), canvas_->transform(), {100.f, 100.f + 150.f * i, 300, 100}, Color{1, 0, 0, 1});
        auto* t = MakeRect("Label" + std::to_string(i), canvas_->transform(), {100.f, 100.f + 150.f * i, 300, 100})
                      ->sceneObject()
                      ->AddComponent<ui::Text>();
        t->text = "Label";
        t->fontSize = 40;
        texts.push_back(t);
    }
    // The first frames order and build everything once; the baseline is read only after that, or
    // this initial work would be counted as a change.
    Frames(2);
    Counts before = Now();
    Frames(3);
    EXPECT_EQ(Now().ordered, before.ordered) << "an idle canvas orders nothing";
    EXPECT_EQ(Now().meshes, before.meshes) << "and builds no mesh";

    texts[1]->text = "Changed";
    Frames(1);
    EXPECT_EQ(Now().ordered, before.ordered) << "a new string leaves the drawing order as it is";
    EXPECT_EQ(Now().meshes, before.meshes + 1) << "only that text's mesh is built again";

    // A move orders the canvas again (its graphics once) but builds no mesh: the rectangle is the same.
    before = Now();
    texts[0]->transform()->setLocalPosition(texts[0]->transform()->localPosition() + Vector3{10, 0, 0});
    Frames(1);
    // Three boxes and three labels make six graphics. Moving one of them orders the whole canvas
    // again, not just the one that moved.
    EXPECT_EQ(Now().ordered, before.ordered + 6);
    EXPECT_EQ(Now().meshes, before.meshes);
    Frames(2);
    EXPECT_EQ(Now().ordered, before.ordered + 6) << "and is idle again after";
}

TEST_F(RebuildTest, EveryWayOfChangingAWidgetShowsInTheNextFrame) {
    // Red (A) under green (B) where they overlap; a mask showing its white graphic with blue inside;
    // a rect mask clipping a blue bar to its rectangle; all under a canvas group. Each case starts afresh.
    struct Scene {
        SceneObject* root;
        ui::CanvasGroup* group;
        ui::Image* a;
        ui::Image* b;
        ui::Mask* mask;
        ui::RectMask2D* clip;
    };
    // Builds a complete new tree for each case, as several changes destroy or reparent parts of
    // it. On screen A covers x 100 to 200 and B 150 to 250. The mask shows x 100 to 200 of a child
    // that spans 125 to 275, and the rect mask shows 400 to 500 of a bar that spans 350 to 550.
    auto build = [&] {
        Scene s{};
        s.root = MakeRect("Case", canvas_->transform(), {0, 0, 720, 1280})->sceneObject();
        s.group = s.root->AddComponent<ui::CanvasGroup>();
        s.a = Box("A", s.root->transform(), {100, 100, 100, 100}, Color{1, 0, 0, 1});
        s.b = Box("B", s.root->transform(), {150, 100, 100, 100}, Color{0, 1, 0, 1});
        ui::Image* shown = Box("Shown", s.root->transform(), {100, 300, 100, 100}, Color::white());
        s.mask = shown->sceneObject()->AddComponent<ui::Mask>();
        Box("Inside", shown->transform(), {25, 25, 150, 50}, Color{0, 0, 1, 1});
        RectTransform* view = MakeRect("Clip", s.root->transform(), {400, 300, 100, 100});
        s.clip = view->sceneObject()->AddComponent<ui::RectMask2D>();
        Box("Bar", view, {-50, 0, 200, 100}, Color{0, 0, 1, 1});
        return s;
    };
    // Writes through the property binding, by name and as a float, the way an animation does,
    // instead of through the C++ member or setter. Such writes must mark the canvas as changed
    // too. Switches take 0 for off.
    auto animate = [](Object* target, const char* property, float value) {
        AnimatedProperty p;
        std::string error;
        ASSERT_TRUE(AnimatedProperty::Bind(target, property, p, error)) << error;
        p.Set(value);
    };
    const Color32 kWhite{255, 255, 255, 255};
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
        struct { int x, y; } at;
        Color32 before, after;
    };
    // Each pixel is one that the change must flip. (120, 150) belongs to A alone and (175, 150) to
    // the overlap with B. Resized to 300, A ends at x 400, so 320 shows it beyond B. Points 250
    // and 375 lie on the blue children but outside their masks, and 530 appears once the rect mask
    // ends at 550.
    const Case cases[] = {
        {"group alpha set directly", [](Scene& s) { s.group->alpha = 0.f; }, {120, 150}, kRed, kBlack},
        {"group alpha animated", [&](Scene& s) { animate(s.group, "alpha", 0.f); }, {120, 150}, kRed, kBlack},
        {"group added", [](Scene& s) { s.a->sceneObject()->AddComponent<ui::CanvasGroup>()->alpha = 0.f; }, {120, 150}, kRed, kBlack},
        {"colour set directly", [](Scene& s) { s.a->color = Color{0, 0, 1, 1}; }, {120, 150}, kRed, kBlue},
        {"object deactivated", [](Scene& s) { s.a->sceneObject()->SetActive(false); }, {120, 150}, kRed, kBlack},
        {"object deactivated by animation", [&](Scene& s) { animate(s.a->sceneObject(), "active", 0.f); }, {120, 150}, kRed, kBlack},
        {"graphic disabled", [](Scene& s) { s.a->SetEnabled(false); }, {120, 150}, kRed, kBlack},
        {"graphic disabled by animation", [&](Scene& s) { animate(s.a, "enabled", 0.f); }, {120, 150}, kRed, kBlack},
        {"graphic destroyed", [](Scene& s) { World::DestroyNow(s.a); }, {120, 150}, kRed, kBlack},
        {"object destroyed", [](Scene& s) { World::DestroyNow(s.a->sceneObject()); }, {120, 150}, kRed, kBlack},
        {"moved", [](Scene& s) { s.a->rectTransform()->setAnchoredPosition({500, 100}); }, {520, 150}, kBlack, kRed},
        {"moved by animation", [&](Scene& s) { animate(s.a->transform(), "anchoredPosition.x", 500.f); }, {520, 150}, kBlack, kRed},
        // A tween's first step takes its start value; the second writes the end.
        {"faded by a tween", [&](Scene& s) { Tween::Fade(s.group, 0.f, 0.001f); Frames(1); }, {120, 150}, kRed, kBlack},
        {"resized", [](Scene& s) { s.a->rectTransform()->setSizeDelta({300, 100}); }, {320, 150}, kBlack, kRed},
        {"reordered", [](Scene& s) { s.a->transform()->SetAsLastSibling(); }, {175, 150}, kGreen, kRed},
        {"reparented into the mask", [](Scene& s) { s.a->transform()->SetParent(s.mask->transform()); }, {120, 150}, kRed, kBlack},
        {"mask graphic hidden directly", [](Scene& s) { s.mask->showMaskGraphic = false; }, {110, 310}, kWhite, kBlack},
        {"mask disabled", [](Scene& s) { s.mask->SetEnabled(false); }, {250, 350}, kBlack, kBlue},
        {"rect mask disabled", [](Scene& s) { s.clip->SetEnabled(false); }, {375, 350}, kBlack, kBlue},
        {"rect mask resized", [](Scene& s) { s.clip->rectTransform()->setSizeDelta({150, 100}); }, {530, 350}, kBlack, kBlue},
        {"canvas disabled", [&](Scene&) { canvas_->GetComponent<ui::Canvas>()->SetEnabled(false); }, {120, 150}, kRed, kBlack},
    };
    for (const Case& c : cases) {
        Scene s = build();
        // Together with the frame in the next line this lets the new tree settle, so the change
        // meets a canvas that has already been ordered and built.
        Frames(1);
        sk::Image f = Frame();
        EXPECT_TRUE(Near(f.GetPixel32(c.at.x, c.at.y), c.before)) << c.change << ": before";
        // Just one frame follows the change, so an update that arrives a frame late fails. The
        // change may have destroyed A, so from here on only the root pointer is used.
        c.apply(s);
        f = Frame();
        EXPECT_TRUE(Near(f.GetPixel32(c.at.x, c.at.y), c.after)) << c.change;
        World::DestroyNow(s.root);
        // The last case switches the shared canvas off. It has to be on again before the cleared
        // check, or black would prove nothing about the destroyed widgets.
        canvas_->GetComponent<ui::Canvas>()->SetEnabled(true);
        f = Frame();
        EXPECT_TRUE(Near(f.GetPixel32(c.at.x, c.at.y), kBlack)) << c.change << ": cleared";
    }
}

}  // namespace
}  // namespace sk::test
