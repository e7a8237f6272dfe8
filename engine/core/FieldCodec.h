/*
 * Converts field values to and from JSON, with the codec picked at compile time from the field's
 * type. Containers call the codec of their element type, and class types without a codec of their
 * own go through TypeRegistry to the two record functions. Bad input is reported to the
 * ReadContext instead of being thrown, and the context's mode decides how strict some checks are.
 * Numbers, text and maths types keep their old value on bad input, while handles, maps and
 * resource pointers are cleared before the input is looked at. Handles are filled in through a
 * request to the context, so their address matters after Read returns.
 */
#pragma once
// How authored fields are read from JSON and written back. Include this where types are registered.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resource.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

namespace detail {
inline std::string JsonKind(const Json& j) { return j.type_name(); }

// Reads a record-typed value through its registered fields.
void ReadRecordFields(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx);
Json WriteRecordFields(const TypeInfo& type, const void* self, WriteContext& ctx);

// Class types with a codec of their own; every other class type is read as a record.
template <typename T>
struct HasOwnCodec : std::false_type {};
// Each partially specialised codec for a class template needs an entry here, or the record codec
// at the end would match the type as well. Full specialisations such as Vector3 or Color need
// none, because they win over partial ones.
template <typename T>
struct HasOwnCodec<Handle<T>> : std::true_type {};
template <typename T>
struct HasOwnCodec<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct HasOwnCodec<std::vector<T>> : std::true_type {};
template <typename T>
struct HasOwnCodec<std::map<std::string, T>> : std::true_type {};
template <typename T>
struct HasOwnCodec<std::optional<T>> : std::true_type {};
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const Json& j, ReadContext& ctx) {
        // Integers count as well: 0 is false, 2 and -1 are true. A 1.0 is a floating-point number
        // in JSON terms and is refused.
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<long long>() != 0;
        else ctx.Error("expected true or false, found " + detail::JsonKind(j));
    }
    static Json Write(bool v, WriteContext&) { return v; }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Read(V& out, const Json& j, ReadContext& ctx) {
        // A floating-point number without a fraction passes, so 3.0 reads as 3 while 3.5 is an
        // error.
        if (!j.is_number_integer() && !(j.is_number_float() && std::floor(j.get<double>()) == j.get<double>())) {
            ctx.Error("expected a whole number, found " + detail::JsonKind(j));
            return;
        }
        if (!Fits(j)) {
            ctx.Error("number " + j.dump() + " out of range (" + std::to_string(std::numeric_limits<V>::min()) + " to " +
                      std::to_string(std::numeric_limits<V>::max()) + ")");
            return;
        }
        // Each kind of JSON number has its own getter: an unsigned value above the long long
        // maximum would turn negative through the signed one.
        if (j.is_number_unsigned()) out = static_cast<V>(j.get<unsigned long long>());
        else if (j.is_number_integer()) out = static_cast<V>(j.get<long long>());
        else out = static_cast<V>(j.get<double>());
    }
    static Json Write(V v, WriteContext&) { return v; }
    // Checked before any cast: a number beyond the type's range has no defined conversion.
    static bool Fits(const Json& j) {
        // Widening first keeps the comparison free of integer conversions, in which -1 against an
        // unsigned maximum would become a huge number. For an 8-bit unsigned type 255 fits, and
        // 256 and -1 do not.
        long double wide = j.is_number_unsigned() ? static_cast<long double>(j.get<unsigned long long>())
                           : j.is_number_integer() ? static_cast<long double>(j.get<long long>())
                                                   : static_cast<long double>(j.get<double>());
        return wide >= static_cast<long double>(std::numeric_limits<V>::min()) &&
               wide <= static_cast<long double>(std::numeric_limits<V>::max());
    }
};

namespace detail {
// A JSON number as V, false when it is no number or lies beyond V's range (reported through `ctx`).
template <typename V>
bool ReadFloat(const Json& j, V& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number, found " + JsonKind(j));
        return false;
    }
    const double d = j.get<double>();
    // The range is checked as a double, before narrowing: 1e39 is a valid double but lies beyond
    // the float maximum of about 3.4e38. On failure `out` is untouched.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max())) {
        ctx.Error("number " + j.dump() + " out of range");
        return false;
    }
    out = static_cast<V>(d);
    return true;
}
}  // namespace detail

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Read(V& out, const Json& j, ReadContext& ctx) { detail::ReadFloat(j, out, ctx); }
    // JSON has no infinity or NaN, and the library would print them as null, which Read refuses; 0
    // can be read back.
    static Json Write(V v, WriteContext&) { return std::isfinite(v) ? Json(v) : Json(0.0); }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static void Read(V& out, const Json& j, ReadContext& ctx) {
        using U = std::underlying_type_t<V>;
        // Stricter than the integer codec: a 2.0 is refused here.
        if (!j.is_number_integer()) {
            ctx.Error("expected an enumeration number, found " + detail::JsonKind(j));
            return;
        }
        U value{};
        // Tested before the integer codec runs, because a failure inside that Read would leave
        // `value` at 0 and the cast below would store it. Only the underlying type's range is
        // checked, so a number that names no enumerator is accepted.
        if (!FieldCodec<U>::Fits(j)) {
            ctx.Error("number " + j.dump() + " out of range for an enumeration");
            return;
        }
        FieldCodec<U>::Read(value, j, ctx);
        out = static_cast<V>(value);
    }
    static Json Write(V v, WriteContext&) { return static_cast<long long>(v); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const Json& j, ReadContext& ctx) {
        // Null is a valid way to write empty text; other wrong kinds leave the old text in place.
        if (j.is_string()) out = j.get<std::string>();
        else if (j.is_null()) out.clear();
        else ctx.Error("expected text, found " + detail::JsonKind(j));
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<Json> {
    static void Read(Json& out, const Json& j, ReadContext&) { out = j; }
    static Json Write(const Json& v, WriteContext&) { return v; }
};

namespace detail {
// `out` needs room for maxCount floats. Entries beyond the array's length keep what the caller put
// there, which is how callers supply defaults. A failure may come after some entries were written,
// so callers read into a local buffer and copy it only on true.
inline bool ReadFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, ReadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Error("expected an array of " + std::to_string(minCount) +
                  (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error("expected numbers in the array");
            return false;
        }
        if (!ReadFloat(j[i], out[i], ctx)) return false;
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static void Read(Vector2& out, const Json& j, ReadContext& ctx) {
        float v[2] = {0, 0};
        if (detail::ReadFloats(j, v, 2, 2, ctx)) out = {v[0], v[1]};
    }
    static Json Write(Vector2 v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(Vector3& out, const Json& j, ReadContext& ctx) {
        float v[3] = {0, 0, 0};
        // The third number is optional: [1, 2] reads as (1, 2, 0).
        if (detail::ReadFloats(j, v, 2, 3, ctx)) out = {v[0], v[1], v[2]};
    }
    static Json Write(Vector3 v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> {
    static void Read(Vector4& out, const Json& j, ReadContext& ctx) {
        float v[4] = {0, 0, 0, 0};
        if (detail::ReadFloats(j, v, 4, 4, ctx)) out = {v[0], v[1], v[2], v[3]};
    }
    static Json Write(Vector4 v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static void Read(Quaternion& out, const Json& j, ReadContext& ctx) {
        float v[3] = {0, 0, 0};
        // A bare number is a turn about z alone, so 90 means the same as [0, 0, 90].
        if (j.is_number()) {
            if (detail::ReadFloat(j, v[2], ctx)) out = Quaternion::Euler(0, 0, v[2]);
        } else if (detail::ReadFloats(j, v, 3, 3, ctx)) {
            out = Quaternion::Euler(v[0], v[1], v[2]);
        }
    }
    static Json Write(const Quaternion& q, WriteContext&) {
        // The angles are worked out from the quaternion, not remembered, so they need not be the
        // numbers that were authored.
        Vector3 e = q.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void Read(Color& out, const Json& j, ReadContext& ctx);
    // Always four numbers, so a colour authored as hex text is written back as an array.
    static Json Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Rect> {
    static void Read(Rect& out, const Json& j, ReadContext& ctx) {
        float v[4] = {0, 0, 0, 0};
        if (detail::ReadFloats(j, v, 4, 4, ctx)) out = {v[0], v[1], v[2], v[3]};
    }
    static Json Write(const Rect& r, WriteContext&) { return Json::array({r.x, r.y, r.width, r.height}); }
};

// Authored arrays past this length are refused before any element is read: content never needs
// them, and reading (and later walking) millions of entries would stall the game.
inline constexpr std::size_t kMaxAuthoredElements = 65536;

template <typename E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_array()) {
            ctx.Error("expected an array, found " + detail::JsonKind(j));
            return;
        }
        // The limit holds for authored content alone; saved and tolerant reads take an array of
        // any length.
        if (ctx.mode() == ReadMode::Authored && j.size() > kMaxAuthoredElements) {
            ctx.Error("an array of " + std::to_string(j.size()) + " elements; content arrays hold at most " +
                      std::to_string(kMaxAuthoredElements));
            return;
        }
        // Sized first: references resolved later point into stable slots.
        out.clear();
        // Handle codecs keep the address of their slot, so growing the vector element by element
        // would leave them pointing into freed storage. Clearing beforehand also gives each
        // element its defaults, so a field absent from the JSON does not inherit the value of an
        // old element. An element that fails to read still occupies its index.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::PathScope scope(ctx, std::to_string(i));
            FieldCodec<E>::Read(out[i], j[i], ctx);
        }
    }
    static Json Write(const std::vector<E>& v, WriteContext& ctx) {
        Json arr = Json::array();
        for (const auto& e : v) arr.push_back(FieldCodec<E>::Write(e, ctx));
        return arr;
    }
};

template <typename E>
struct FieldCodec<std::map<std::string, E>> {
    static void Read(std::map<std::string, E>& out, const Json& j, ReadContext& ctx) {
        // Cleared before the kind is checked, so a wrong kind leaves the map empty, whereas the
        // vector codec keeps its old contents in that case.
        out.clear();
        if (j.is_null()) return;
        if (!j.is_object()) {
            ctx.Error("expected an object, found " + detail::JsonKind(j));
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            ReadContext::PathScope scope(ctx, it.key());
            // The entry is created before its value is read, so a bad value leaves a default under
            // its key. Map nodes do not move when later keys are inserted, which keeps the
            // addresses held by handle requests valid.
            FieldCodec<E>::Read(out[it.key()], it.value(), ctx);
        }
    }
    static Json Write(const std::map<std::string, E>& v, WriteContext& ctx) {
        Json obj = Json::object();
        // Keys come out in the map's sorted order, not in the order they were read.
        for (const auto& [k, e] : v) obj[k] = FieldCodec<E>::Write(e, ctx);
        return obj;
    }
};

template <typename E>
struct FieldCodec<std::optional<E>> {
    static void Read(std::optional<E>& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        // Starts from a fresh value, so nothing of the earlier content carries over. Any input but
        // null leaves the optional engaged, even when the element's codec reported an error.
        E value{};
        FieldCodec<E>::Read(value, j, ctx);
        out = std::move(value);
    }
    static Json Write(const std::optional<E>& v, WriteContext& ctx) { return v ? FieldCodec<E>::Write(*v, ctx) : Json(); }
};

// References to scene objects and components: {"ref": localId}. A component reference may name the
// object that carries it. Null means none.
template <typename T>
struct FieldCodec<Handle<T>> {
    static void Read(Handle<T>& out, const Json& j, ReadContext& ctx) {
        // Emptied first, so null, malformed input and a request that finds no match all end as no
        // reference.
        out.reset();
        if (j.is_null()) return;
        // The "ext" form carries an index that the context turns into an object at once. An object
        // of another type gives an empty handle and no error here.
        if (j.is_object() && j.contains("ext") && j["ext"].is_number_integer()) {
            Object* o = ctx.External(j["ext"].get<std::size_t>());
            if (o) out = Handle<T>(dynamic_cast<T*>(o));
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer()) {
            ctx.Error("expected a reference {\"ref\": id} or null");
            return;
        }
        Handle<T>* slot = &out;
        // The target may not exist yet while its referrer is being read, so the context receives
        // the id, a function that fills the slot and a type name. The slot has to stay at this
        // address until that function has run.
        ctx.RequestRef(
            j["ref"].get<long long>(),
            [slot](Object* o) {
                // An object of the wanted type is taken directly. Otherwise, if the id names a
                // scene object and T is a component, its component of type T is used: {"ref": 7}
                // may name either the component or its carrier.
                if (T* t = dynamic_cast<T*>(o)) {
                    *slot = Handle<T>(t);
                    return true;
                }
                // Resolved at compile time, so GetComponent is not instantiated for types that are
                // not components.
                if constexpr (std::is_base_of_v<Component, T>) {
                    if (auto* so = dynamic_cast<SceneObject*>(o)) {
                        if (T* c = so->template GetComponent<T>()) {
                            *slot = Handle<T>(c);
                            return true;
                        }
                    }
                }
                // Tells the context that the object exists but does not fit, with the slot left
                // empty.
                return false;
            },
            TypeName());
    }
    static Json Write(const Handle<T>& v, WriteContext& ctx) { return v ? ctx.RefTo(v.get()) : Json(); }
    static std::string TypeName() {
        // The registered name is preferred; the fallbacks serve types without a registration.
        if (auto* info = TypeRegistry::Find<T>()) return info->name;
        if constexpr (std::is_same_v<T, SceneObject>) return "SceneObject";
        return "object";
    }
};

// References to resources: their path in the resources, loaded (and cached) while reading.
template <typename T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Resource, T>>> {
    static void Read(std::shared_ptr<T>& out, const Json& j, ReadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        if (j.is_object() && j.contains("extres") && j["extres"].is_number_integer()) {
            // As with "ext" handles, a resource of another type becomes null without an error
            // here.
            out = std::dynamic_pointer_cast<T>(ctx.ExternalResource(j["extres"].get<std::size_t>()));
            return;
        }
        if (!j.is_string()) {
            ctx.Error("expected a resource path, found " + detail::JsonKind(j));
            return;
        }
        // A list of const assets (shared, never changed) loads them as any other.
        out = Resources::Load<std::remove_const_t<T>>(j.get<std::string>());
        // The pointer is already null at this point, so a missing resource costs an error and not
        // the rest of the read.
        if (!out) ctx.Error("missing resource \"" + j.get<std::string>() + "\"");
    }
    static Json Write(const std::shared_ptr<T>& v, WriteContext& ctx) {
        // The pointer goes through const Resource first because T may itself be const, which a
        // direct cast to a mutable Resource would not allow.
        return v ? ctx.ResourceRef(std::const_pointer_cast<Resource>(std::static_pointer_cast<const Resource>(v)))
                 : Json();
    }
};

// Plain records: every other class type, read through its registered fields.
template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_class_v<V> && !detail::HasOwnCodec<V>::value>> {
    static void Read(V& out, const Json& j, ReadContext& ctx) {
        // Saved data may hold null for a record, and the value then stays as it was. In the other
        // modes null goes on and is reported as not being an object.
        if (j.is_null() && ctx.mode() == ReadMode::Saved) return;
        const TypeInfo* type = TypeRegistry::Find<V>();
        // The lookup happens at run time: a class without a registration compiles as a field and
        // shows up as an error only when it is read.
        if (!type) {
            ctx.Error(std::string("type not registered: ") + typeid(V).name());
            return;
        }
        detail::ReadRecordFields(*type, &out, j, ctx);
    }
    static Json Write(const V& v, WriteContext& ctx) {
        const TypeInfo* type = TypeRegistry::Find<V>();
        // An unregistered type is written as null with no error, so the problem does not show on
        // the writing side.
        return type ? detail::WriteRecordFields(*type, &v, ctx) : Json();
    }
};

}  // namespace sk
