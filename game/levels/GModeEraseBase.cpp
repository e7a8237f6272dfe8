/*
 * Copies a sprite's pixels, clears the alpha of those under the brush and reports when enough are
 * gone. Prepare fills alphaArry and the pixel counts, and CheckPoint does nothing until that has
 * succeeded. A stamp that clears something goes from CheckPoint through UpdateEraseRate to
 * UpdateSpriteRenderer, with alphaArry as the reference and showTexture as its drawn mirror.
 * isEndEraser closes this path once the finish rate is reached, so OnEraserEndEvent is raised once
 * per preparation.
 */
#include "game/levels/GModeEraseBase.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteAsset.h"
#include "game/core/TUtility.h"

void GModeEraseBase::Awake() { Prepare(); }

bool GModeEraseBase::Prepare() {
    targetImage = GetComponent<sk::SpriteRenderer>();
    // The mask is looked up only when there is no sprite renderer, so a renderer without a sprite
    // fails below even if a mask sits beside it.
    if (!targetImage) targetMask = GetComponent<sk::SpriteMask>();
    std::shared_ptr<sk::SpriteAsset> sprite =
        targetImage ? targetImage->sprite : targetMask ? targetMask->sprite : nullptr;
    if (!sprite) {
        // Nothing to rub away: the brush stays idle instead of reading a picture that is not there.
        sk::Log::Error("GModeEraseBase on " + sceneObject()->name() + ": no sprite renderer or sprite mask with a sprite");
        return false;
    }
    std::optional<sk::Image> source = sprite->ReadPixels();
    if (!source || source->empty()) {
        sk::Log::Error("GModeEraseBase on " + sceneObject()->name() + ": the picture's pixels cannot be read");
        return false;
    }
    texWidth = source->width();
    texHeight = source->height();
    if (sk::GraphicsDevice::current()) {
        showTexture = std::make_shared<sk::Texture>(*source);
        showTexture->MakeReadable();
        // The read-back went through premultiplied alpha: the exact pixels again.
        showTexture->SetPixels(*source);
    }
    nowCount = 0.f;
    maxCount = 0.f;
    const std::uint8_t* px = source->data();
    alphaArry.resize(static_cast<std::size_t>(texWidth) * texHeight);
    for (std::size_t i = 0; i < alphaArry.size(); ++i) {
        alphaArry[i] = {px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]};
        // Pixels that are transparent from the start stay out of the total, because no stamp can
        // clear them and the rate could then never reach 100.
        if (alphaArry[i].a != 0) maxCount += 1.f;
    }
    prepared_ = true;
    if (DefaultShow) {
        InitTextureAlpha();
    } else {
        // The hidden picture must replace the sprite right away, whereas a visible one looks the
        // same until the first stamp brings the copy to the renderer.
        InitTextureAlpha(0.f);
        UpdateSpriteRenderer();
    }
    isEndEraser = false;
    return true;
}

void GModeEraseBase::InitTextureAlpha(std::optional<float> alpha) {
    if (!alpha) return;  // alphaArry already holds the copy's pixels
    const auto a = static_cast<std::uint8_t>(std::lround(sk::Mathf::Clamp01(*alpha) * 255.f));
    for (auto& c : alphaArry) c.a = a;
    if (!showTexture) return;
    for (int y = 0; y < texHeight; ++y)
        for (int x = 0; x < texWidth; ++x)
            showTexture->SetPixel32(x, y, alphaArry[static_cast<std::size_t>(y) * texWidth + x]);
    showTexture->Apply();
}

void GModeEraseBase::End(std::string key) {
    GModeBase::End(std::move(key));
    TUtility::Vibrate(2);
}

void GModeEraseBase::CheckScreenPoint(sk::Vector3 screenPosition) {
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return;
    CheckPoint(camera->ScreenToWorldPoint(screenPosition));
}

void GModeEraseBase::CheckPoint(sk::Vector3 worldPosition) {
    if (isEndEraser || !prepared_) return;
    const sk::Vector3 local = transform()->InverseTransformPoint(worldPosition);
    // Local units become pixels from the picture's centre, which fits a sprite with a centred
    // pivot at 100 pixels per unit. In a 200 x 100 picture, local (0.5, -0.2) gives (50, -20),
    // that is column 150, row 30 and index 30 * 200 + 150 = 6150.
    const float px = local.x * 100.f, py = local.y * 100.f;
    const int hw = texWidth / 2, hh = texHeight / 2;
    // Written as a negated test so that a NaN coordinate is also turned away before the conversion
    // to int.
    if (!(-hw < px && px < hw && -hh < py && py < hh)) return;
    const int cx = static_cast<int>(px), cy = static_cast<int>(py);
    const int b = m_BrushSize;
    const float b2 = static_cast<float>(b) * static_cast<float>(b);
    bool changed = false;
    if (DefaultShow) {
        for (int x = cx - b; x < cx + b; ++x) {
            if (x < -hw || x >= hw) continue;
            for (int y = cy - b; y < cy + b; ++y) {
                if (y < -hh || y >= hh) continue;
                const float dx = static_cast<float>(x) - px, dy = static_cast<float>(y) - py;
                if (dx * dx + dy * dy > b2) continue;
                const std::size_t i = static_cast<std::size_t>(y + hh) * texWidth + static_cast<std::size_t>(x + hw);
                // Counts each pixel once however often strokes overlap, which keeps nowCount from
                // passing maxCount.
                if (alphaArry[i].a == 0) continue;
                alphaArry[i].a = 0;
                nowCount += 1.f;
                if (showTexture) showTexture->SetPixel32(x + hw, y + hh, alphaArry[i]);
                changed = true;
            }
        }
    }
    if (!changed) return;
    // This may deactivate the object and raise the end event, so a listener runs before the last
    // stamp is uploaded.
    UpdateEraseRate();
    if (showTexture) showTexture->Apply();
    UpdateSpriteRenderer();
}

// An empty total gives 0 instead of a division by zero. 1 of 32 is 3.125 and becomes 3.12, 3 of 32
// is 9.375 and becomes 9.38. Rounding can also complete a rate: 89.996 counts as 90.
float GModeEraseBase::RoundRate(float cleared, float total) {
    if (!(total > 0.f)) return 0.f;
    const double rate = static_cast<double>(static_cast<float>(cleared / total * 100.f));
    // Two decimals, halves to even: the float's exact value decides, as the platform's rounding does.
    return static_cast<float>(std::nearbyint(rate * 100.0) / 100.0);
}

void GModeEraseBase::UpdateEraseRate() {
    if (isEndEraser) return;
    nowRate = RoundRate(nowCount, maxCount);
    if (nowRate >= static_cast<float>(m_FinishRate)) {
        // Set before the event, so a CheckPoint call made by the listener returns at once.
        isEndEraser = true;
        if (DefaultShow) sceneObject()->SetActive(false);
        if (OnEraserEndEvent) OnEraserEndEvent();
    }
}

void GModeEraseBase::UpdateSpriteRenderer() {
    sk::Renderer* renderer = targetImage ? static_cast<sk::Renderer*>(targetImage.get())
                                         : static_cast<sk::Renderer*>(targetMask.get());
    if (!renderer) return;
    // Starts from the renderer's current properties, so that setting the block back does not drop
    // the others; later stamps reuse it.
    if (!block) {
        block.emplace();
        renderer->GetPropertyBlock(*block);
    }
    block->SetTexture(sk::ShaderProperties::kMainTex, showTexture);
    renderer->SetPropertyBlock(*block);
}

SK_REGISTER(GModeEraseBase) {
    sk::RegisterComponent<GModeEraseBase, GModeBase>("GModeEraseBase")
        .Field("DefaultShow", &GModeEraseBase::DefaultShow)
        .Field("m_BrushSize", &GModeEraseBase::m_BrushSize)
        .Field("m_FinishRate", &GModeEraseBase::m_FinishRate);
}
