/*
 * Runs a search with a draggable lens. Update adds up how long each hidden point has been inside
 * the lens collider; when one has stayed long enough, MoveToShow glides the lens onto it, shows
 * the mark for a while and plays the point's animation. Then the search either resumes for the
 * points left or ends with the found key. During the presentation b_IsFinish and b_IsLock are both
 * set, which stops the dwell count and the dragging.
 */
#include "game/levels/GModeMaskShow.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/TUtility.h"
#include "game/levels/DragPointer.h"
#include "game/sound/Common.h"

void GModeMaskShow::Awake() {
    Dic_Point.clear();
    for (int i = 0; i < static_cast<int>(m_TargetPoints.size()); ++i) Dic_Point.emplace_back(i, 0.f);
}

void GModeMaskShow::Update() {
    if (IsFinish()) return;
    sk::BoxCollider2D* lens = m_MaskCollider.get();
    for (int i = 0; i < static_cast<int>(m_TargetPoints.size()); ++i) {
        // Entries are looked up by their stored index, not by position, because finds are erased:
        // with point 1 of 0, 1, 2 gone, the list holds 0 and 2, and 1 is skipped.
        auto entry = std::find_if(Dic_Point.begin(), Dic_Point.end(), [i](const auto& e) { return e.first == i; });
        if (entry == Dic_Point.end()) continue;
        sk::Transform* point = m_TargetPoints[static_cast<std::size_t>(i)].target.get();
        const sk::Vector3 p = point ? point->position() : sk::Vector3::zero();
        if (!lens || !point || !lens->OverlapPoint({p.x, p.y})) {
            // The dwell must be unbroken: leaving the lens for one frame starts the count again.
            entry->second = 0.f;
            continue;
        }
        entry->second += sk::Time::deltaTime();
        TUtility::Vibrate(1);
        if (entry->second <= m_CheckTime) continue;
        if (IsFindAll) Dic_Point.erase(entry);
        // IsFinish() reports true from here on, even if points are left; MoveToShow takes it back
        // in that case.
        b_IsFinish = true;
        b_IsDrag = false;
        b_IsLock = true;
        StartSequence(MoveToShow(i));
        // One find at a time: two presentations at once would pull the lens between two points for ever.
        break;
    }
}

sk::Sequence GModeMaskShow::MoveToShow(int index) {
    b_IsLock = true;
    for (;;) {
        // The index and the target are checked again on each pass, since both may have changed
        // while the sequence waited for a frame.
        if (index < 0 || index >= static_cast<int>(m_TargetPoints.size())) co_return;
        sk::Transform* point = m_TargetPoints[static_cast<std::size_t>(index)].target.get();
        if (!point) break;
        const sk::Vector3 lens = transform()->position(), to = point->position();
        if (DragPointer::PlanarDistance(lens, to) < 0.1f) break;
        // Covers a share of the remaining way per frame: at 0.02 s it is 0.2, so 5 units shrink to
        // 4, then 3.2. The cap at 1 keeps a slow frame from overshooting. The loop stops below 0.1
        // because the steps keep getting smaller.
        const float t = std::min(1.f, sk::Time::deltaTime() * 10.f);
        transform()->setPosition({lens.x + (to.x - lens.x) * t, lens.y + (to.y - lens.y) * t, lens.z});
        co_await sk::NextFrame();
    }
    if (m_CheckObj) m_CheckObj->SetActive(true);
    Common::PlaySoundEffect("Common:scan2");
    co_await sk::WaitSeconds(1.5f);
    b_IsLock = false;
    if (m_CheckObj) m_CheckObj->SetActive(false);
    if (index < 0 || index >= static_cast<int>(m_TargetPoints.size())) co_return;
    const PointKey found = m_TargetPoints[static_cast<std::size_t>(index)];
    if (sk::Animation* animation = found.playAnimation.get()) animation->Play();
    if (IsFindAll && !Dic_Point.empty()) {
        // Points are left, so Update and dragging may go on, and this point's key is not reported.
        b_IsFinish = false;
        co_return;
    }
    End(found.key);
}

void GModeMaskShow::OnBeginDrag(sk::PointerEventData& e) {
    if (IsFinish() || b_IsLock) return;
    sk::Vector3 world;
    if (!DragPointer::WorldPoint(e, world)) return;
    b_IsDrag = true;
    worldPos = world;
    // The offset from finger to lens is kept so the lens does not jump to the finger: a lens at x
    // 2 grabbed at x 1.5 keeps 0.5, and a finger at x 3 puts it at x 3.5.
    deltaDir = transform()->position() - worldPos;
}

void GModeMaskShow::OnDrag(sk::PointerEventData& e) {
    if (IsFinish() || b_IsLock) return;
    if (!DragPointer::WorldPoint(e, worldPos)) return;
    transform()->setPosition(worldPos + deltaDir);
}

void GModeMaskShow::OnEndDrag(sk::PointerEventData&) { b_IsDrag = false; }

SK_REGISTER(GModeMaskShow) {
    sk::RegisterRecord<PointKey>("PointKey")
        .Field("target", &PointKey::target)
        .Field("key", &PointKey::key)
        .Field("playAnimation", &PointKey::playAnimation);
    sk::RegisterComponent<GModeMaskShow, GModeBase>("GModeMaskShow")
        .Field("m_TargetPoints", &GModeMaskShow::m_TargetPoints)
        .Field("m_MaskCollider", &GModeMaskShow::m_MaskCollider)
        .Field("m_CheckObj", &GModeMaskShow::m_CheckObj)
        .Field("m_CheckTime", &GModeMaskShow::m_CheckTime)
        .Field("IsFindAll", &GModeMaskShow::IsFindAll)
        .Field("deltaDir", &GModeMaskShow::deltaDir)
        .Field("worldPos", &GModeMaskShow::worldPos)
        .Field("b_IsDrag", &GModeMaskShow::b_IsDrag)
        .Field("b_IsLock", &GModeMaskShow::b_IsLock)
        .Field("b_IsFinish", &GModeMaskShow::b_IsFinish);
}
