#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "support/TestWorld.h"

namespace sk {
class Camera;
class SceneObject;
class SpriteAsset;
class SpriteRenderer;
}  // namespace sk

namespace sk::test {

// A fresh world drawn by the render system into a headless frame (64x64 unless SetFrameSize says
// otherwise); tests skip, saying why, where there is no GL ES 3 context. MakeCamera's view puts
// world (0, 0) at the frame's centre with 100 frame pixels per world unit, so a sprite's authored
// pixels (at 100 per unit) are frame pixels: in the 64x64 frame world x maps to column 32 + 100 x.
class RenderWorld : public TestWorld {
protected:
    static constexpr int kSize = 64;
    void SetUp() override;
    void TearDown() override;
    void SetFrameSize(int width, int height);

    Camera* MakeCamera(const Color& background = Color::black(), const std::string& name = "Camera");
    // A flat-coloured SVG rectangle in the resources ("Art/<name>"), loaded.
    std::shared_ptr<SpriteAsset> Square(const std::string& name, int width, int height, const std::string& fill);
    std::shared_ptr<SpriteAsset> Svg(const std::string& name, const std::string& svg);
    SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<SpriteAsset> sprite, Vector3 position = {});
    // Runs one frame and reads it back.
    Image Frame();
    static int Px(float world) { return kSize / 2 + static_cast<int>(world * 100.f); }
};

}  // namespace sk::test
