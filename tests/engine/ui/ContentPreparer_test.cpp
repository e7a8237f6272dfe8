#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/ContentPreparer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sk::test {
namespace {

constexpr const char* kSquare =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='40' fill='#3f88c5'/></svg>";

// A window as content authors it: a panel image, a best-fit caption, and a scene naming an atlas.
class ContentPreparerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!RenderSystem::Start({})) GTEST_SKIP() << "needs a GL ES 3 context: " << log_.Dump();
        ui::ContentPreparer::Reset();
        WriteAsset("Resources/UI/Art/Panel.svg", kSquare);
        WriteAsset("Resources/UI/Art/Icon.svg", kSquare);
        WriteAsset("Resources/UI/Icons.json", R"({"type": "SpriteAtlas", "sprites": ["UI/Art/Icon"]})");
        WriteAsset("Resources/UI/Window.json", R"({"template": {"name": "Window", "transform": {"type": "RectTransform",
            "sizeDelta": [300, 200]}, "components": [{"type": "Image", "sprite": "UI/Art/Panel"}],
            "children": [{"name": "Caption", "transform": {"type": "RectTransform", "sizeDelta": [200, 40]},
              "components": [{"type": "Text", "text": "Play", "fontSize": 20, "resizeTextForBestFit": true,
                              "resizeTextMinSize": 12, "resizeTextMaxSize": 20}]}]}})");
        WriteAsset("Scenes/Room.json", R"({"objects": [{"name": "Shelf", "components": [
            {"type": "SpriteRenderer", "sprite": "UI/Art/Panel"}, {"type": "Camera"}],
            "icons": "UI/Icons"}]})");
        log_.Clear();
    }
    void TearDown() override {
        ui::ContentPreparer::Reset();
        World::Reset();
        Resources::ClearCache();
        RenderSystem::Stop();
        UiTest::TearDown();
    }
};

TEST_F(ContentPreparerTest, NextScreensSpritesAndFontSizesAreReadyAndKeptUntilTheNextPreparation) {
    SpriteRasterizer& sprites = *RenderSystem::sprites();
    const int before = sprites.rasterizationCount();
    ui::ContentPreparer::PrepareNext("Room", {"UI/Window"});
    EXPECT_FALSE(ui::ContentPreparer::idle());
    ui::ContentPreparer::Finish();
    // The panel named twice is drawn once; the atlas brings its icon.
    EXPECT_EQ(ui::ContentPreparer::preparedSprites(), 2u);
    EXPECT_EQ(sprites.rasterizationCount(), before + 2);
    // Every size best fit may try, 12 to 20.
    EXPECT_EQ(ui::ContentPreparer::preparedFontSizes(), 9u);

    // Held through the release that follows a scene change...
    RenderSystem::ReleaseUnused();
    EXPECT_EQ(sprites.cachedTextureCount(), 2u);
    // ...so the window that opens draws from the cache.
    MakeCanvas();
    auto window = Resources::Load<ObjectTemplate>("UI/Window");
    ASSERT_TRUE(window);
    window->Instantiate();
    Frames(2);
    EXPECT_EQ(sprites.rasterizationCount(), before + 2);
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();

    // The next preparation lets go of them: the icon nobody shows goes, the panel on screen stays.
    ui::ContentPreparer::PrepareNext("", {});
    EXPECT_EQ(ui::ContentPreparer::heldCount(), 0u);
    RenderSystem::ReleaseUnused();
    EXPECT_EQ(sprites.cachedTextureCount(), 1u);
}

TEST_F(ContentPreparerTest, WithoutDrawingNothingIsPrepared) {
    RenderSystem::Stop();
    ui::ContentPreparer::PrepareNext("Room", {"UI/Window"});
    EXPECT_TRUE(ui::ContentPreparer::idle());
    EXPECT_EQ(ui::ContentPreparer::heldCount(), 0u);
}

// After a scene replaced the others, what only the old one showed is let go at the next frame: its
// sprites (the resources forget them too), their textures and its texts.
TEST_F(ContentPreparerTest, TexturesOfAReplacedSceneAreReleasedAtTheNextFrame) {
    SpriteRasterizer& sprites = *RenderSystem::sprites();
    TextRasterizer& texts = *RenderSystem::text();
    SceneObject* canvas = MakeCanvas();
    SceneObject::DontDestroyOnLoad(canvas);
    auto* kept = MakeRect("Kept", canvas->transform(), {0, 0, 100, 100})->sceneObject()->AddComponent<ui::Image>();
    kept->sprite = Resources::Load<SpriteAsset>("UI/Art/Icon");
    ASSERT_TRUE(LoadScene("Old", R"({"objects": []})"));
    SceneObject* old = ui::RectTransform::CreateObject("Old", nullptr);
    auto* panel = old->AddComponent<ui::Image>();
    panel->sprite = Resources::Load<SpriteAsset>("UI/Art/Panel");
    ui::RectTransform::Of(old)->setSizeDelta({100, 100});
    old->transform()->SetParent(canvas->transform(), false);
    auto* caption = ui::RectTransform::CreateObject("Caption", old->transform())->AddComponent<ui::Text>();
    caption->text = "Old caption";
    ui::RectTransform::Of(caption->sceneObject())->setSizeDelta({200, 40});
    Frames(1);
    ASSERT_EQ(sprites.cachedTextureCount(), 2u);
    ASSERT_EQ(texts.cachedCount(), 1u);

    Object::Destroy(old);  // the old scene's window, closed
    Frames(1);
    ASSERT_EQ(sprites.cachedTextureCount(), 2u) << "kept until a scene change";
    ASSERT_TRUE(LoadScene("New", R"({"objects": []})"));
    Frames(1);
    EXPECT_EQ(sprites.cachedTextureCount(), 1u);
    EXPECT_EQ(texts.cachedCount(), 0u);
    EXPECT_EQ(Resources::Load<SpriteAsset>("UI/Art/Icon"), kept->sprite) << "still shown, still cached";
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
