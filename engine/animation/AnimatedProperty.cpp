/*
 * Binds a name such as "localPosition.x" on an object or component to something that can be read
 * and written as floats. Both Bind overloads and Check go through Resolve, which validates the
 * name, picks the kind of target and the value type, and stores the field's accessors with the
 * pointer they work on. Read and Write then move the whole value through an array of four floats,
 * while Get and Set handle the one part that was named. A target that no longer exists reads as
 * zeros and ignores writes. Write touches the target only when the value differs from the current
 * one.
 */
#include "engine/animation/AnimatedProperty.h"

#include <cmath>
#include <cstring>
#include <typeindex>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace sk {
namespace {

// Maps serialized and script-style names to the registered field names. Any other name comes back
// unchanged, as a view of the caller's text.
std::string_view TransformAlias(std::string_view base) {
    if (base == "localPosition" || base == "m_LocalPosition") return "position";
    if (base == "localEulerAngles" || base == "localEulerAnglesRaw" || base == "m_LocalEulerAngles") return "rotation";
    if (base == "localScale" || base == "m_LocalScale") return "scale";
    return base;
}

// The two sets of names do not mix: "r" on a vector gives -1. The type's width is not considered,
// so "z" gives 2 even for a Vector2 and the caller must check the range.
int PartIndex(std::string_view sub, bool colour) {
    static constexpr std::string_view kVector[] = {"x", "y", "z", "w"};
    static constexpr std::string_view kColour[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i)
        if (sub == (colour ? kColour[i] : kVector[i])) return i;
    return -1;
}

}  // namespace

// How many of the four floats carry the value. It bounds the part index in Resolve and the
// comparison in Write. A rotation counts as 3, its Euler angles, although the field holds a
// quaternion.
int AnimatedProperty::width() const {
    switch (value_) {
        case Value::Vector2: return 2;
        case Value::Vector3: case Value::Euler: return 3;
        case Value::Vector4: case Value::Color: return 4;
        default: return 1;
    }
}

// Leaves the part out of the comparison: "position.x" and "position.y" of one object count as the
// same value, since Read and Write handle them together.
bool AnimatedProperty::SameValue(const AnimatedProperty& other) const {
    return target_.get() == other.target_.get() && kind_ == other.kind_ && field_ == other.field_;
}

// Runs the same checks as a real bind without an object: the null target and null output make
// Resolve validate only.
bool AnimatedProperty::Check(std::string_view typeName, std::string_view property, std::string& error) {
    return Resolve(nullptr, typeName, property, nullptr, error);
}

bool AnimatedProperty::Bind(SceneObject* root, std::string_view path, std::string_view typeName,
                            std::string_view property, AnimatedProperty& out, std::string& error) {
    // Cleared first, so a failed bind does not leave an earlier binding in place.
    out = AnimatedProperty();
    if (!root) {
        error = "no object to animate";
        return false;
    }
    SceneObject* object = root;
    // An empty path means the root itself.
    if (!path.empty()) {
        Transform* t = root->transform()->Find(std::string(path));
        if (!t) {
            error = "no object at \"" + std::string(path) + "\" below \"" + root->name() + "\"";
            return false;
        }
        object = t->sceneObject();
    }
    // A scene object is not a component, so it must be handled before the component lookup.
    if (typeName == "SceneObject" || typeName == "GameObject") return Resolve(object, typeName, property, &out, error);
    Component* c = object->GetComponent(std::string(typeName));
    if (!c) {
        // Tell a typo in the type apart from a missing component.
        if (!Resolve(nullptr, typeName, property, nullptr, error)) return false;
        error = "no " + std::string(typeName) + " on \"" + object->name() + "\"";
        return false;
    }
    return Resolve(c, typeName, property, &out, error);
}

bool AnimatedProperty::Bind(Object* target, std::string_view property, AnimatedProperty& out, std::string& error) {
    out = AnimatedProperty();
    // The cast yields null for a null target too, which then falls through to the "no target"
    // error below.
    if (auto* so = dynamic_cast<SceneObject*>(target)) return Resolve(so, "SceneObject", property, &out, error);
    const TypeInfo* type = target ? TypeRegistry::OfObject(*target) : nullptr;
    if (!type) {
        error = target ? "the target's type is not registered" : "no target";
        return false;
    }
    return Resolve(target, type->name, property, &out, error);
}

// The target may be null to check names only, and out may be null to drop the result. The binding
// is built in a local and copied out only on success; on failure error says why.
bool AnimatedProperty::Resolve(Object* target, std::string_view typeName, std::string_view property,
                               AnimatedProperty* out, std::string& error) {
    std::string_view base = property, sub;
    // "position.x" splits into "position" and "x"; without a dot the part stays empty. The test
    // below turns down ".x", "position." and "a.b.c".
    if (auto dot = property.find('.'); dot != std::string_view::npos) {
        base = property.substr(0, dot);
        sub = property.substr(dot + 1);
    }
    const std::string whole(property);
    if (base.empty() || sub.find('.') != std::string_view::npos || (property.find('.') != std::string_view::npos && sub.empty())) {
        error = "\"" + whole + "\" is not a property name (name or name.part)";
        return false;
    }
    AnimatedProperty p;
    p.target_ = Handle<Object>(target);

    if (typeName == "SceneObject" || typeName == "GameObject") {
        if ((base != "active" && base != "m_IsActive") || !sub.empty()) {
            error = "a scene object animates only \"active\", not \"" + whole + "\"";
            return false;
        }
        p.kind_ = Kind::Active;
        p.value_ = Value::Bool;
        if (out) *out = p;
        return true;
    }

    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->kind != TypeKind::Component) {
        error = "no component type \"" + std::string(typeName) + "\"";
        return false;
    }
    if (base == "enabled" || base == "m_Enabled") {
        // Write casts the target to Behaviour for this kind, so other components must be turned
        // away here.
        if (!type->IsA("Behaviour") || !sub.empty()) {
            error = type->name + " has no enabled switch to animate";
            return false;
        }
        p.kind_ = Kind::Enabled;
        p.value_ = Value::Bool;
        if (out) *out = p;
        return true;
    }
    // Only transforms get the aliases; on other components a field called "localScale" is looked
    // up under that name.
    if (type->IsA("Transform")) base = TransformAlias(base);
    // The owner is kept along with the field because its FromObject supplies the pointer that the
    // accessors take.
    auto [owner, field] = type->LocateField(base);
    if (!field) {
        error = type->name + " has no field \"" + std::string(base) + "\"";
        return false;
    }
    const std::type_index vt = field->valueType;
    if (vt == typeid(float)) p.value_ = Value::Float;
    else if (vt == typeid(double)) p.value_ = Value::Double;
    else if (vt == typeid(int)) p.value_ = Value::Int;
    else if (vt == typeid(bool)) p.value_ = Value::Bool;
    else if (vt == typeid(Vector2)) p.value_ = Value::Vector2;
    else if (vt == typeid(Vector3)) p.value_ = Value::Vector3;
    else if (vt == typeid(Vector4)) p.value_ = Value::Vector4;
    else if (vt == typeid(Color)) p.value_ = Value::Color;
    else if (vt == typeid(Quaternion)) p.value_ = Value::Euler;
    else {
        error = "field \"" + std::string(base) + "\" of " + type->name + " is not a number, switch, vector, colour or rotation";
        return false;
    }
    // Both accessors are required, since Write reads the current value before it sets a new one.
    if (!field->get || !field->set) {
        error = "field \"" + std::string(base) + "\" of " + type->name + " cannot be written by name";
        return false;
    }
    p.kind_ = Kind::Field;
    p.field_ = field;
    const int w = p.width();
    if (w == 1) {
        if (!sub.empty()) {
            error = "\"" + std::string(base) + "\" of " + type->name + " is a single value, it has no part \"" + std::string(sub) + "\"";
            return false;
        }
        p.component_ = 0;
    } else {
        // A value of several parts must name one. "position" alone gives -1 and fails, and so does
        // "z" on a Vector2, where index 2 is not below the width of 2.
        int index = sub.empty() ? -1 : PartIndex(sub, p.value_ == Value::Color);
        if (index < 0 || index >= w) {
            error = "\"" + whole + "\": name one part of " + type->name + "." + std::string(base) +
                    (p.value_ == Value::Color ? " (r, g, b, a)" : (w == 2 ? " (x, y)" : (w == 3 ? " (x, y, z)" : " (x, y, z, w)")));
            return false;
        }
        p.component_ = index;
    }
    if (target) p.self_ = owner->FromObject(target);
    if (out) *out = p;
    return true;
}

// Parts beyond the value's width stay 0, switches read as 1 or 0, and integers and doubles are
// converted to float.
void AnimatedProperty::Read(float out[4]) const {
    out[0] = out[1] = out[2] = out[3] = 0.f;
    Object* t = target_.get();
    if (!t) return;
    switch (kind_) {
        case Kind::None: return;
        case Kind::Active: out[0] = static_cast<SceneObject*>(t)->activeSelf() ? 1.f : 0.f; return;
        case Kind::Enabled: out[0] = static_cast<Component*>(t)->enabled() ? 1.f : 0.f; return;
        case Kind::Field: break;
    }
    switch (value_) {
        case Value::Float: field_->get(self_, &out[0]); return;
        case Value::Double: { double v = 0; field_->get(self_, &v); out[0] = static_cast<float>(v); return; }
        case Value::Int: { int v = 0; field_->get(self_, &v); out[0] = static_cast<float>(v); return; }
        case Value::Bool: { bool v = false; field_->get(self_, &v); out[0] = v ? 1.f : 0.f; return; }
        case Value::Vector2: { Vector2 v; field_->get(self_, &v); out[0] = v.x; out[1] = v.y; return; }
        case Value::Vector3: { Vector3 v; field_->get(self_, &v); out[0] = v.x; out[1] = v.y; out[2] = v.z; return; }
        case Value::Vector4: { Vector4 v; field_->get(self_, &v); out[0] = v.x; out[1] = v.y; out[2] = v.z; out[3] = v.w; return; }
        case Value::Color: { Color v; field_->get(self_, &v); out[0] = v.r; out[1] = v.g; out[2] = v.b; out[3] = v.a; return; }
        case Value::Euler: {
            Quaternion q;
            field_->get(self_, &q);
            Vector3 e = q.eulerAngles();
            out[0] = e.x; out[1] = e.y; out[2] = e.z;
            return;
        }
    }
}

// Takes the whole value, not just the named part. Equal values are skipped so that setters and
// activation do not run again on frames where nothing changes.
void AnimatedProperty::Write(const float in[4]) const {
    Object* t = target_.get();
    if (!t) return;
    switch (kind_) {
        case Kind::None: return;
        case Kind::Active: {
            auto* so = static_cast<SceneObject*>(t);
            // Curves deliver floats, so a switch turns on from 0.5 upwards: 0.49 is off, 0.5 is
            // on.
            bool on = in[0] >= 0.5f;
            if (so->activeSelf() != on) so->SetActive(on);
            return;
        }
        case Kind::Enabled: {
            auto* b = static_cast<Behaviour*>(t);
            bool on = in[0] >= 0.5f;
            if (b->enabled() != on) b->SetEnabled(on);
            return;
        }
        case Kind::Field: break;
    }
    if (value_ == Value::Euler) {
        // Compared as rotations: the angles read back may differ from those written by whole turns.
        Quaternion now;
        field_->get(self_, &now);
        const Quaternion q = Quaternion::Euler(in[0], in[1], in[2]);
        if (!(q == now)) field_->set(self_, &q);
        return;
    }
    float current[4];
    Read(current);
    const int w = width();
    switch (value_) {
        case Value::Int: {
            // Rounds to the nearest integer with halves away from zero: 2.4 becomes 2, 2.5 becomes
            // 3 and -2.5 becomes -3. The comparison uses the rounded value, so going from 2.1 to
            // 2.4 sets nothing.
            int v = static_cast<int>(std::lround(in[0]));
            if (static_cast<float>(v) != current[0]) field_->set(self_, &v);
            return;
        }
        case Value::Bool: {
            bool v = in[0] >= 0.5f;
            if (v != (current[0] >= 0.5f)) field_->set(self_, &v);
            return;
        }
        default: break;
    }
    // Compares bits, over the used parts only: 0 and -0 count as different and are written, while
    // an unchanged NaN is not.
    if (std::memcmp(current, in, sizeof(float) * static_cast<std::size_t>(w)) == 0) return;
    switch (value_) {
        case Value::Float: field_->set(self_, &in[0]); return;
        case Value::Double: { double v = in[0]; field_->set(self_, &v); return; }
        case Value::Vector2: { Vector2 v{in[0], in[1]}; field_->set(self_, &v); return; }
        case Value::Vector3: { Vector3 v{in[0], in[1], in[2]}; field_->set(self_, &v); return; }
        case Value::Vector4: { Vector4 v{in[0], in[1], in[2], in[3]}; field_->set(self_, &v); return; }
        case Value::Color: { Color v{in[0], in[1], in[2], in[3]}; field_->set(self_, &v); return; }
        default: return;
    }
}

float AnimatedProperty::Get() const {
    float v[4];
    Read(v);
    return v[component_];
}

// Reads the whole value, replaces one part and writes it all back, so the other parts survive: y
// set to 5 on (1, 2, 3) writes (1, 5, 3). For a rotation the other two angles are those derived
// from the current quaternion, which may differ from the ones last written.
void AnimatedProperty::Set(float value) const {
    float v[4];
    Read(v);
    v[component_] = value;
    Write(v);
}

}  // namespace sk
