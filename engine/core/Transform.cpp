/*
 * Keeps the object hierarchy and derives world position, rotation and scale from the stored local
 * values. No world value is cached: the getters climb the parent_ links on each call, and the
 * world setters convert back through the parent before calling Changed(). Changed() runs down the
 * subtree raising versions, while MarkSubtreeChanged() runs up the ancestors with one fresh stamp.
 * A transform's parent_ and its entry in the parent's children_ are two halves of one link and
 * have to change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace sk {

void Transform::Changed() {
    // Only the top of a cascade stamps upwards: what lies below it sees its own version move.
    static int cascade = 0;
    if (cascade == 0) MarkSubtreeChanged();
    ++cascade;
    ++version_;
    for (Transform* c : children_) c->Changed();
    --cascade;
}

void Transform::MarkSubtreeChanged() {
    // One counter serves all transforms, so a stamp shows that something changed, not how often;
    // compare it for equality with a remembered one.
    static std::uint64_t stamps = 0;
    const std::uint64_t s = ++stamps;
    for (Transform* t = this; t; t = t->parent_) t->subtreeStamp_ = s;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// The climb starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: \"" + name() + "\" cannot be moved under its own child");
        return;
    }
    // Only worked out when kept: each walks every ancestor.
    Vector3 worldPos, worldScale;
    Quaternion worldRot;
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    SceneObject* self = sceneObject();
    SceneObject* oldParent = parent_ ? parent_->sceneObject() : nullptr;
    if (parent_) parent_->MarkSubtreeChanged();  // what it leaves changes too
    DetachFromParent();
    if (newParent) {
        if (newParent->sceneObject()->scene() != self->scene()) {
            // Move as a root first, then hang it under the new parent.
            World::RootsChanged(self, oldParent);
            World::MoveToScene(self, newParent->sceneObject()->scene());
        }
        parent_ = newParent;
        newParent->children_.push_back(this);
    }
    World::RootsChanged(self, oldParent);
    self->UpdateActiveInHierarchy();
    // Has to follow the relinking: the world values were read under the old parent and are
    // converted through the new one.
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under parent scale 2 gives local 3; where the parent's axis is nearly
        // zero, the world value is kept undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    Changed();
    World::RefreshActivation(self);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    // Roots are ranked by their scene's root list; with neither parent nor scene the index is 0.
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else if (Scene* scene = sceneObject()->scene()) {
        for (SceneObject* o : scene->GetRootObjects()) roots.push_back(o->transform());
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    // Removed before clamping, so the index counts among the others: in [A, B, C], moving A to 2
    // leaves [B, C] and ends as [B, C, A].
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    Changed();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->name() != head) continue;
        if (slash == std::string::npos) return c;
        // Siblings may share a name: when the rest of the path fails under one "A", the search
        // goes on to the next "A".
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
    Changed();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quaternion q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? parent_->rotation().inverse() * q : q;
    Changed();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplied axis by axis, ignoring rotations between the levels.
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

SK_REGISTER(Transform) {
    // Content sets the local values, and does so through the setters, so reading a field also runs
    // Changed().
    RegisterComponent<Transform, Component>("Transform")
        .Property("position", &Transform::localPosition, &Transform::setLocalPosition)
        .Property("rotation", &Transform::localRotation, &Transform::setLocalRotation)
        .Property("scale", &Transform::localScale, &Transform::setLocalScale);
}

}  // namespace sk
