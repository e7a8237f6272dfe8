/*
 * Spreads the children around Center in child order, using RotateAround::Turn for each. It runs
 * when GridItem is called, not every frame, and does nothing without a Center.
 */
#include "game/mechanics/GridRotateAround.h"

#include "engine/core/FieldCodec.h"
#include "game/mechanics/RotateAround.h"

void GridRotateAround::GridItem() {
    if (!Center) return;
    const sk::Vector3 center = Center->position();
    const std::size_t count = transform()->childCount();
    for (std::size_t i = 0; i < count; ++i) {
        sk::Transform* child = transform()->GetChild(i);
        // Every child starts from this object's origin, so earlier positions do not add up. With
        // SpaceAngle 30, child 3 lands at 90 degrees.
        child->setLocalPosition({});
        RotateAround::Turn(*child, center, {0.f, 0.f, 1.f}, SpaceAngle * static_cast<float>(i));
        if (ResetRotate) child->setRotation(sk::Quaternion::identity());
    }
}

SK_REGISTER(GridRotateAround) {
    sk::RegisterComponent<GridRotateAround, sk::Behaviour>("GridRotateAround")
        .Field("Center", &GridRotateAround::Center)
        .Field("SpaceAngle", &GridRotateAround::SpaceAngle)
        .Field("ResetRotate", &GridRotateAround::ResetRotate)
        .Method("GridItem", &GridRotateAround::GridItem);
}
