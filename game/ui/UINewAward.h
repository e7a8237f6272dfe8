#pragma once
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/Image.h"
#include "game/ui/UIWindowBase.h"

// Shows an item just won for two seconds, then runs the follow-up it was handed.
class UINewAward : public UIWindowBase {
public:
    sk::Handle<sk::SceneObject> MaskNormal, MaskPet, Root_Award;
    sk::Handle<sk::ui::Image> Im_Mask, Im_Icon;

    static constexpr float kShowSeconds = 2.f;

    void Open(std::shared_ptr<sk::SpriteAsset> icon, bool petMask);
    void Close() override;
};
