/*
 * Awake lays the spline's points on the markers and Update moves those points after them, both
 * turning world positions into this object's local space. Point i belongs to marker i, a pairing
 * that holds while the two counts agree.
 */
#include "game/mechanics/SpriteShapeUpdate.h"

#include "engine/core/FieldCodec.h"

void SpriteShapeUpdate::Awake() {
    if (!m_Contrller) return;
    sk::Spline& spline = m_Contrller->spline();
    spline.Clear();
    // A marker already gone has no point: the counts then differ and the shape stays as it is.
    for (const auto& point : m_Points)
        if (point) spline.InsertPointAt(spline.GetPointCount(), transform()->InverseTransformPoint(point->position()));
}

void SpriteShapeUpdate::Update() {
    if (!m_Contrller) return;
    sk::Spline& spline = m_Contrller->spline();
    // With 4 markers of which one was missing in Awake, the spline has 3 points and the indices
    // past the gap would move the wrong ones.
    if (spline.GetPointCount() != static_cast<int>(m_Points.size())) return;
    for (std::size_t i = 0; i < m_Points.size(); ++i)
        if (m_Points[i]) spline.SetPosition(static_cast<int>(i), transform()->InverseTransformPoint(m_Points[i]->position()));
}

SK_REGISTER(SpriteShapeUpdate) {
    sk::RegisterComponent<SpriteShapeUpdate, sk::Behaviour>("SpriteShapeUpdate")
        .Field("m_Contrller", &SpriteShapeUpdate::m_Contrller)
        .Field("m_Points", &SpriteShapeUpdate::m_Points);
}
