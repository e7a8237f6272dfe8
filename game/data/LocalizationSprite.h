#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace UI::Localization {

// A UI picture by language: simplified Chinese, traditional Chinese, or English (also the fallback).
class LocalizationSprite : public sk::Behaviour {
public:
    sk::Handle<sk::ui::Image> m_Image;
    bool m_IsSetNativeSize = false;
    std::shared_ptr<sk::SpriteAsset> m_EnglishSprite;
    std::shared_ptr<sk::SpriteAsset> m_ChineseSprite;
    std::shared_ptr<sk::SpriteAsset> m_ChineseTraditionalSprite;
    void Start() override;
};

// A world sprite by language: Chinese for the three Chinese languages, else English.
class LocalizationSpriteRenderer : public sk::Behaviour {
public:
    sk::Handle<sk::SpriteRenderer> m_Renderer;
    std::shared_ptr<sk::SpriteAsset> m_EnglishSprite;
    std::shared_ptr<sk::SpriteAsset> m_ChineseSprite;
    void Start() override;
};

}  // namespace UI::Localization
