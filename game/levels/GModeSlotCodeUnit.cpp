/*
 * Scrolls a column of symbols under the finger and settles it on one of them. `m_Slots` keeps the
 * authored order, which the start and finish indices refer to, while `List_Slots` is rotated as
 * symbols wrap round. A drag stops any running glide and moves the whole column; the release picks
 * the centre symbol, starts the glide and asks the controller to check the lock. Once the right
 * symbol is chosen, the reel takes no more drags.
 */
#include "game/levels/GModeSlotCodeUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/TUtility.h"
#include "game/levels/GModeSlotCodeController.h"
#include "game/sound/Common.h"

namespace {
constexpr const char* kRollSound = "Common:roller";

float LocalY(const sk::Handle<sk::SpriteRenderer>& r) { return r ? r->transform()->localPosition().y : 0.f; }
}  // namespace

void GModeSlotCodeUnit::Awake() {
    List_Slots = m_Slots;
    const sk::SpriteRenderer* first = m_Slots.empty() ? nullptr : m_Slots.front().get();
    cellHeigh = first && first->sprite ? first->sprite->rect().height / 100.f : 0.f;
    // With five symbols at a pitch of 3 the limit is 9: a top symbol reaching 9 goes below the
    // last one, and a bottom symbol reaching -9 goes above the first.
    maxY = (static_cast<float>(m_Slots.size()) - 2.f) * pitch();
    UpdateSlots();
    // Only records the symbol; the column is not moved to it.
    if (!m_Slots.empty()) nowCenter = m_Slots[static_cast<std::size_t>(std::clamp(m_StartIndex, 0, static_cast<int>(m_Slots.size()) - 1))];
    ShowSigns();
}

bool GModeSlotCodeUnit::IsFinish() const {
    // A reel being dragged is never finished, and neither is one whose finish index is out of
    // range.
    if (b_IsDrag || m_FinishIndex < 0 || m_FinishIndex >= static_cast<int>(m_Slots.size())) return false;
    return nowCenter && nowCenter == m_Slots[static_cast<std::size_t>(m_FinishIndex)];
}

void GModeSlotCodeUnit::UpdateSlots() {
    // Fewer than three symbols leave no room to wrap.
    if (List_Slots.size() < 3 || !(maxY > 0.f)) return;
    if (LocalY(List_Slots.front()) >= maxY) {
        tempSlot = List_Slots.front();
        List_Slots.erase(List_Slots.begin());
        if (tempSlot && List_Slots.back()) {
            sk::Vector3 p = List_Slots.back()->transform()->localPosition();
            // Placed one pitch from its new neighbour rather than at a fixed height, which keeps
            // the spacing even however far the column overshot.
            tempSlot->transform()->setLocalPosition({p.x, p.y - pitch(), p.z});
        }
        List_Slots.push_back(tempSlot);
    } else if (LocalY(List_Slots.back()) <= -maxY) {
        tempSlot = List_Slots.back();
        List_Slots.pop_back();
        if (tempSlot && List_Slots.front()) {
            sk::Vector3 p = List_Slots.front()->transform()->localPosition();
            tempSlot->transform()->setLocalPosition({p.x, p.y + pitch(), p.z});
        }
        List_Slots.insert(List_Slots.begin(), tempSlot);
    }
}

void GModeSlotCodeUnit::MoveAll(float dy) {
    for (auto& slot : List_Slots)
        if (slot) {
            sk::Vector3 p = slot->transform()->localPosition();
            slot->transform()->setLocalPosition({p.x, p.y + dy, p.z});
        }
}

void GModeSlotCodeUnit::OnBeginDrag(sk::PointerEventData&) {
    if (IsFinish()) return;
    b_IsDrag = true;
    // A glide left running would go on moving the column against the finger.
    if (glide_) StopSequence(glide_);
    glide_ = 0;
    HideSigns();
}

void GModeSlotCodeUnit::OnDrag(sk::PointerEventData& e) {
    if (IsFinish()) return;
    // Only vertical movement counts. The clamp limits one event to 0.2 units at a physics step of
    // 0.02 s, which suits UpdateSlots wrapping one symbol per call.
    const float delta = std::clamp(sk::Vector2::Dot({0.f, 1.f}, e.delta), -10.f, 10.f);
    MoveAll(delta * sk::Time::fixedDeltaTime());
    UpdateSlots();
    TUtility::Vibrate(1);
    // On every drag event: the sound table never starts it again while it still sounds.
    Common::PlaySoundEffect(kRollSound);
}

void GModeSlotCodeUnit::OnEndDrag(sk::PointerEventData&) {
    if (IsFinish() || List_Slots.empty()) return;
    const float y = LocalY(List_Slots.front());
    const float p = pitch();
    // Symbol k sits k pitches below the top one, so the nearest to the centre is y / p rounded.
    // With a pitch of 3, a top at 7 gives 2 (that symbol is at 1), and a top at 8 gives 3 (at -1).
    int k = p > 0.f ? static_cast<int>(y / p) : 0;
    if ((p * static_cast<float>(k + 1) - y) < (y - p * static_cast<float>(k))) k = k + 1;
    // A reel pushed past its ends between two wraps still centres a symbol it has.
    k = std::clamp(k, 0, static_cast<int>(List_Slots.size()) - 1);
    nowCenter = List_Slots[static_cast<std::size_t>(k)];
    glide_ = StartSequence(LerpTo(k));
    // Must be cleared before the two calls below, because IsFinish is false during a drag. The
    // result counts from here on, while the column is still gliding.
    b_IsDrag = false;
    ShowSigns();
    if (GModeSlotCodeController* controller = GModeSlotCodeController::Instance()) controller->CheckFinish();
}

sk::Sequence GModeSlotCodeUnit::LerpTo(int index) {
    if (index < 0 || index >= static_cast<int>(List_Slots.size())) co_return;
    sk::Handle<sk::SpriteRenderer> target = List_Slots[static_cast<std::size_t>(index)];
    if (!target) co_return;
    const float direction = LocalY(target) > 0.f ? -1.f : 1.f;
    // The target is tested again each pass, as it may be destroyed while the sequence waits for
    // the next frame.
    while (target && std::fabs(LocalY(target)) >= 0.05f) {
        // The last step stops on the row: a fast glide would otherwise jump over it and roll for ever.
        const float step = std::min(m_LerpSpeed * sk::Time::fixedDeltaTime(), std::fabs(LocalY(target)));
        MoveAll(direction * step);
        co_await sk::NextFrame();
    }
    // Closes the remaining gap of under 0.05, so small errors don't add up over many drags.
    if (target) MoveAll(-LocalY(target));
    UpdateSlots();
    glide_ = 0;
}

void GModeSlotCodeUnit::ShowSigns() {
    const bool right = IsFinish();
    if (m_SpriteRight) m_SpriteRight->SetEnabled(right);
    if (m_SpriteFault) m_SpriteFault->SetEnabled(!right);
}

void GModeSlotCodeUnit::HideSigns() {
    if (m_SpriteRight) m_SpriteRight->SetEnabled(false);
    if (m_SpriteFault) m_SpriteFault->SetEnabled(false);
}

// `cellHeigh` and `maxY` are not registered; Awake derives them from the first sprite, the spacing
// and the symbol count.
SK_REGISTER(GModeSlotCodeUnit) {
    sk::RegisterComponent<GModeSlotCodeUnit, sk::Behaviour>("GModeSlotCodeUnit")
        .Field("m_Slots", &GModeSlotCodeUnit::m_Slots)
        .Field("m_SpriteRight", &GModeSlotCodeUnit::m_SpriteRight)
        .Field("m_SpriteFault", &GModeSlotCodeUnit::m_SpriteFault)
        .Field("m_StartIndex", &GModeSlotCodeUnit::m_StartIndex)
        .Field("m_FinishIndex", &GModeSlotCodeUnit::m_FinishIndex)
        .Field("m_Spacing", &GModeSlotCodeUnit::m_Spacing)
        .Field("m_LerpSpeed", &GModeSlotCodeUnit::m_LerpSpeed);
}
