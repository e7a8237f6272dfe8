/*
 * Grows a chain of parts and spreads those between head and tail along an arc. Awake fills the
 * chain up to beginSize; after that each Update lays it out first and then adds a part while Q is
 * held. A new part becomes the tail, which Layout does not move, and the former tail joins the arc
 * on the next frame.
 */
#include "game/mechanics/SnakeMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace {

// Spherical interpolation of two directions (their lengths blended too), as the arc needs.
sk::Vector3 Slerp(sk::Vector3 a, sk::Vector3 b, float t) {
    const float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return sk::Vector3::Lerp(a, b, t);
    const sk::Vector3 ua = a / la, ub = b / lb;
    const float dot = sk::Mathf::Clamp(sk::Vector3::Dot(ua, ub), -1.f, 1.f);
    const float theta = std::acos(dot) * t;
    // What is left of `ub` square to `ua`; with it, cosine and sine sweep the angle. For (1,0,0)
    // to (-1,0,0) nothing is left, the cross product gives (0,1,0), and t = 0.5 lands there.
    sk::Vector3 other = ub - ua * dot;
    if (other.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular in the plane of the picture.
        if (dot < 0.f) other = sk::Vector3::Cross({0.f, 0.f, 1.f}, ua);
        else return ua * sk::Mathf::LerpUnclamped(la, lb, t);
    }
    other = other.normalized();
    const sk::Vector3 dir = ua * std::cos(theta) + other * std::sin(theta);
    return dir * sk::Mathf::LerpUnclamped(la, lb, t);
}

}  // namespace

void SnakeMovement::Awake() {
    // The loop assumes one part is already listed: a beginSize of 3 adds two. With an empty list
    // AddBodyPart does nothing, having no last part to copy the place from.
    for (int i = 0; i < beginSize - 1; ++i) AddBodyPart();
}

void SnakeMovement::AddBodyPart() {
    if (!bodyPrefabs || bodyParts.empty() || !bodyParts.back() || static_cast<int>(bodyParts.size()) >= kMaxParts) return;
    sk::Transform* last = bodyParts.back().get();
    sk::SceneObject* part = bodyPrefabs->Instantiate(last->position(), last->rotation(), transform());
    if (part) bodyParts.emplace_back(part->transform());
}

void SnakeMovement::Layout() {
    const std::size_t n = bodyParts.size();
    if (n < 3 || !bodyParts.front() || !bodyParts.back()) return;
    sk::Transform* head = bodyParts.front().get();
    const sk::Vector3 c = head->position() + head->up() * centerOffset;
    const sk::Vector3 a = head->position() - c;
    const sk::Vector3 b = bodyParts.back()->position() - c;
    // Shares are w / n: five parts put the middle three at 0.2, 0.4 and 0.6, so the gap before the
    // tail is the widest.
    for (std::size_t w = 1; w + 1 < n; ++w)
        if (bodyParts[w]) bodyParts[w]->setPosition(c + Slerp(a, b, static_cast<float>(w) / static_cast<float>(n)));
}

void SnakeMovement::Update() {
    Layout();
    if (sk::Input::GetKey(sk::KeyCode::Q)) AddBodyPart();
}

SK_REGISTER(SnakeMovement) {
    sk::RegisterComponent<SnakeMovement, sk::Behaviour>("SnakeMovement")
        .Field("bodyParts", &SnakeMovement::bodyParts)
        .Field("minDistance", &SnakeMovement::minDistance)
        .Field("beginSize", &SnakeMovement::beginSize)
        .Field("speed", &SnakeMovement::speed)
        .Field("rotationSpeed", &SnakeMovement::rotationSpeed)
        .Field("bodyPrefabs", &SnakeMovement::bodyPrefabs)
        .Field("centerOffset", &SnakeMovement::centerOffset);
}
