/*
 * Fills the award window with an icon and one of two masks, then closes it through a timed call to
 * the Close method registered at the bottom.
 */
#include "game/ui/UINewAward.h"

#include "engine/core/FieldCodec.h"

void UINewAward::Open(std::shared_ptr<sk::SpriteAsset> icon, bool petMask) {
    if (Im_Icon) Im_Icon->sprite = std::move(icon);
    // The masks take opposite states: petMask true shows MaskPet and hides MaskNormal.
    if (MaskNormal) MaskNormal->SetActive(!petMask);
    if (MaskPet) MaskPet->SetActive(petMask);
    Invoke("Close", kShowSeconds);
}

void UINewAward::Close() { UIWindowBase::Close(); }

SK_REGISTER(UINewAward) {
    sk::RegisterComponent<UINewAward, UIWindowBase>("UINewAward")
        .Field("MaskNormal", &UINewAward::MaskNormal)
        .Field("MaskPet", &UINewAward::MaskPet)
        .Field("Root_Award", &UINewAward::Root_Award)
        .Field("Im_Mask", &UINewAward::Im_Mask)
        .Field("Im_Icon", &UINewAward::Im_Icon)
        .Method("Close", &UINewAward::Close);
}
