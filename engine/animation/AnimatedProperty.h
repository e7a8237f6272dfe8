#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace sk {

class Component;
class SceneObject;
struct FieldInfo;

// One animatable value, found by name: a registered field or property of a component ("alpha",
// "position.x", "color.a", "rotation.z" in Euler degrees; on transforms also "localPosition",
// "localEulerAngles", "localScale"), "enabled" of a behaviour, or "active" of a scene object (type
// "SceneObject"). Clips, animators and tweens all write through it. A value is up to four floats:
// numbers, switches (on from 0.5), vectors, colours and rotations (as Euler angles); a part of it
// is one of them.
class AnimatedProperty {
public:
    // Whether `typeName` and `property` name an animatable part; `error` says why not.
    static bool Check(std::string_view typeName, std::string_view property, std::string& error);
    // The part on the object at `path` below `root` ("" is the root itself, "a/b" a descendant).
    static bool Bind(SceneObject* root, std::string_view path, std::string_view typeName, std::string_view property,
                     AnimatedProperty& out, std::string& error);
    // The part on a given object (a component, or a scene object for "active").
    static bool Bind(Object* target, std::string_view property, AnimatedProperty& out, std::string& error);

    bool alive() const { return static_cast<bool>(target_); }
    Object* target() const { return target_.get(); }
    // Which float of the whole value this part is (0..3), and how many floats the value has.
    int component() const { return component_; }
    int width() const;
    // A rotation: its parts are angles in degrees, equal modulo 360.
    bool isAngle() const { return value_ == Value::Euler; }
    // Same target and same value (maybe another part of it).
    bool SameValue(const AnimatedProperty& other) const;

    // The whole value as floats (up to 4), and back; Write changes nothing when the value is equal.
    void Read(float out[4]) const;
    void Write(const float in[4]) const;
    float Get() const;
    void Set(float value) const;

private:
    enum class Kind : unsigned char { None, Active, Enabled, Field };
    enum class Value : unsigned char { Float, Double, Int, Bool, Vector2, Vector3, Vector4, Color, Euler };
    static bool Resolve(Object* target, std::string_view typeName, std::string_view property,
                        AnimatedProperty* out, std::string& error);

    Handle<Object> target_;
    void* self_ = nullptr;  // the target as the type that declares the field
    const FieldInfo* field_ = nullptr;
    Kind kind_ = Kind::None;
    Value value_ = Value::Float;
    int component_ = 0;
};

}  // namespace sk
