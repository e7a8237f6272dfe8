/*
 * Turns vertical pointer travel into a blend value and waits for a release near one of the states.
 * While enabled, Update passes the held pointer to Slide, which writes the blend to the animator
 * and places the animator's object between two state points. The button's release goes to Release,
 * which looks for a matching state and starts EndLater. The blend lives in the animator alone:
 * Slide and Release both read it back from there.
 */
#include "game/levels/GModeAnimatorSlide.h"

#include <cmath>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

void GModeAnimatorSlide::Awake() { SetEnabled(false); }

void GModeAnimatorSlide::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    if (sk::Animator* animator = target.get()) animator->SetFloat(blendKey, defaultBlend);
    SetEnabled(true);
}

void GModeAnimatorSlide::End(std::string key) { GModeBase::End(std::move(key)); }

void GModeAnimatorSlide::Update() {
    const sk::Vector3 pointer = sk::Input::mousePosition();
    if (sk::Input::GetMouseButtonDown(0)) {
        // A new press takes back a release that was about to end the mode.
        StopAllSequences();
        // Slide runs in this same frame, so the first step measures zero travel instead of a jump
        // from where the last touch left off.
        lastPos = pointer;
    }
    if (sk::Input::GetMouseButton(0)) Slide(pointer);
    if (sk::Input::GetMouseButtonUp(0)) Release();
}

void GModeAnimatorSlide::Slide(sk::Vector3 pointer) {
    sk::Animator* animator = target.get();
    if (!animator || blendStates.empty()) return;
    // Down counts as positive, up as negative: 50 units down in a 0.02 s frame at blendSpeed 0.2
    // add 50 * 0.02 * 0.2 = 0.2 to the blend.
    const float down = sk::Vector3::Dot(pointer - lastPos, sk::Vector3{0.f, -1.f, 0.f});
    const float blend = sk::Mathf::Clamp(animator->GetFloat(blendKey) + down * sk::Time::deltaTime() * blendSpeed,
                                         blendStates.front().blend, blendStates.back().blend);
    animator->SetFloat(blendKey, blend);
    lastPos = pointer;
    for (std::size_t i = 0; i + 1 < blendStates.size(); ++i) {
        const BlendTreeState& from = blendStates[i];
        const BlendTreeState& to = blendStates[i + 1];
        if (!(from.blend <= blend && blend <= to.blend)) continue;
        sk::Transform* a = from.point.get();
        sk::Transform* b = to.point.get();
        if (!a || !b) break;
        // Two states at the same value: the object stands at the later one's point.
        const float span = to.blend - from.blend;
        // Between states at 0 and 0.5, a blend of 0.2 gives 1 - 0.3 / 0.5 = 0.4 of the way from a
        // to b.
        const float fraction = span > 0.f ? 1.f - (to.blend - blend) / span : 1.f;
        animator->transform()->setPosition(sk::Vector3::Lerp(a->position(), b->position(), fraction));
        break;
    }
}

void GModeAnimatorSlide::Release() {
    sk::Animator* animator = target.get();
    if (!animator) return;
    const float blend = animator->GetFloat(blendKey);
    for (const BlendTreeState& state : blendStates) {
        // Letting go at the default value decides nothing, so a state there is passed over.
        if (state.blend == defaultBlend) continue;
        if (std::fabs(state.blend - blend) <= blendThreshold) {
            StartSequence(EndLater(state.key));
            return;
        }
    }
}

// The key is held by value across the wait, so edits to blendStates meanwhile do not touch it.
sk::Sequence GModeAnimatorSlide::EndLater(std::string key) {
    co_await sk::WaitSeconds(timeToEnd);
    End(std::move(key));
}

SK_REGISTER(GModeAnimatorSlide) {
    sk::RegisterRecord<GModeAnimatorSlide::BlendTreeState>("GModeAnimatorSlide.BlendTreeState")
        .Field("blend", &GModeAnimatorSlide::BlendTreeState::blend)
        .Field("key", &GModeAnimatorSlide::BlendTreeState::key)
        .Field("point", &GModeAnimatorSlide::BlendTreeState::point);
    sk::RegisterComponent<GModeAnimatorSlide, GModeBase>("GModeAnimatorSlide")
        .Field("defaultBlend", &GModeAnimatorSlide::defaultBlend)
        .Field("blendThreshold", &GModeAnimatorSlide::blendThreshold)
        .Field("blendSpeed", &GModeAnimatorSlide::blendSpeed)
        .Field("blendStates", &GModeAnimatorSlide::blendStates)
        .Field("target", &GModeAnimatorSlide::target)
        .Field("blendKey", &GModeAnimatorSlide::blendKey)
        .Field("timeToEnd", &GModeAnimatorSlide::timeToEnd);
}
