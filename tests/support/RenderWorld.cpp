/*
 * Gives render tests a small frame to draw into, helpers that write SVG assets and place them in
 * the scene, and a way to read the pixels back. The render system is started by the first test
 * that finds it inactive and is left running for later ones, so SetUp and TearDown set the frame
 * size and sorting layers anew each time.
 */
#include "support/RenderWorld.h"

#include "engine/core/Screen.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"

namespace sk::test {

void RenderWorld::SetUp() {
    TestWorld::SetUp();
    std::string why;
    if (!RenderSystem::active()) {
        // Captures the log only around the start, so that its first line can be given as the
        // reason for the skip.
        LogCapture log;
        if (!RenderSystem::Start({}) && !log.entries().empty()) why = log.entries().front().message;
    }
    if (!RenderSystem::active()) GTEST_SKIP() << "needs a GL ES 3 context: " << why;
    SetFrameSize(kSize, kSize);
    SortingLayer::Reload();
}

void RenderWorld::SetFrameSize(int width, int height) {
    // The device and Screen must agree on the size, so tests should change it through this method.
    RenderSystem::device()->Resize(width, height);
    Screen::SetSize(width, height);
}

// GoogleTest calls this after a skipped SetUp too, when there may be no device to resize; hence
// the check on active().
void RenderWorld::TearDown() {
    TestWorld::TearDown();
    SortingLayer::Reload();
    // The frame goes back to the reference size too, or later tests in the same program would see the
    // small test frame as their screen.
    if (RenderSystem::active()) SetFrameSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

Camera* RenderWorld::MakeCamera(const Color& background, const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->setPosition({0.f, 0.f, -10.f});
    auto* camera = o->AddComponent<Camera>();
    // The orthographic size is half the view's height in world units: a height of 64 gives 0.32,
    // so 64 pixels show 0.64 units, or 100 pixels a unit. It is worked out once, so call
    // SetFrameSize before making the camera.
    camera->orthographicSize = static_cast<float>(RenderSystem::device()->height()) / 200.f;
    camera->backgroundColor = background;
    return camera;
}

std::shared_ptr<SpriteAsset> RenderWorld::Svg(const std::string& name, const std::string& svg) {
    WriteAsset("Resources/Art/" + name + ".svg", svg);
    return Resources::Load<SpriteAsset>("Art/" + name);
}

std::shared_ptr<SpriteAsset> RenderWorld::Square(const std::string& name, int width, int height,
                                                     const std::string& fill) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    return Svg(name, "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h + "'><rect width='" + w +
                         "' height='" + h + "' fill='" + fill + "'/></svg>");
}

SpriteRenderer* RenderWorld::AddSprite(const std::string& name, std::shared_ptr<SpriteAsset> sprite,
                                           Vector3 position) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->setPosition(position);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    return r;
}

Image RenderWorld::Frame() {
    Frames(1);
    return RenderSystem::device()->ReadPixels();
}

}  // namespace sk::test
