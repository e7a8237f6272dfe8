#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/levels/GModeBase.h"

// Rub a picture away: a private copy of the picture's pixels loses its alpha under a disc-shaped brush,
// the cleared pixels are counted, and once m_FinishRate per cent are gone the picture vanishes and
// OnEraserEndEvent is raised. The brush works on the pixels in memory; the copy is uploaded once per
// stamp (only when something is drawn) and shown through the renderer's property block.
class GModeEraseBase : public GModeBase {
public:
    bool DefaultShow = true;
    int m_BrushSize = 50;
    int m_FinishRate = 90;
    std::function<void()> OnEraserEndEvent;

    sk::Handle<sk::SpriteRenderer> targetImage;
    sk::Handle<sk::SpriteMask> targetMask;
    // Null while nothing is drawn: the pixels in alphaArry are the copy then.
    std::shared_ptr<sk::Texture> showTexture;
    int texWidth = 0, texHeight = 0;
    float maxCount = 0.f;
    float nowCount = 0.f;
    bool isEndEraser = false;
    // The copy's pixels, row by row from the bottom.
    std::vector<sk::Color32> alphaArry;
    float nowRate = 0.f;
    std::optional<sk::MaterialPropertyBlock> block;

    void Awake() override;
    void End(std::string key) override;

    void CheckScreenPoint(sk::Vector3 screenPosition);
    void CheckPoint(sk::Vector3 worldPosition);
    void UpdateEraseRate();
    void UpdateSpriteRenderer();
    void InitTextureAlpha(std::optional<float> alpha = std::nullopt);

    // The percentage with two decimals, halves to even (what the rate test compares).
    static float RoundRate(float cleared, float total);
    // True once the working copy could be made.
    bool prepared() const { return prepared_; }

protected:
    // Calls GModeBase's End only (for subclasses that add their own tidy-up).
    void EndMode(std::string key) { GModeBase::End(std::move(key)); }

private:
    bool Prepare();
    bool prepared_ = false;
};
