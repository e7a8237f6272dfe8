/*
 * Reads, names and prints the boxed values that cross the native bridge. The As methods test the
 * variant for the wanted kind and otherwise end in ThrowKind, which does not return. The same kind
 * names serve in that error and in Signature, so a failed read and a failed call describe values
 * alike. The kind is the variant's index cast to Kind, which ties the two orders together: a type
 * added to one needs the same place in the other.
 */
#include "engine/native/NativeValue.h"

#include <charconv>
#include <ostream>

#include "engine/native/NativeError.h"

namespace sk {

const char* NativeValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::None: return "null";
        case Kind::Bool: return "boolean";
        case Kind::Int: return "int";
        case Kind::Int64: return "long";
        case Kind::Float: return "float";
        case Kind::String: return "String";
    }
    return "?";
}

std::string NativeValue::Signature(const std::vector<NativeValue>& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += KindName(args[i].kind());
    }
    out += ")";
    return out;
}

void NativeValue::ThrowKind(Kind wanted) const {
    throw NativeError(std::string("native value is ") + KindName(kind()) + " " + ToString() + ", not " +
                      KindName(wanted));
}

bool NativeValue::AsBool() const {
    if (auto* v = std::get_if<bool>(&value_)) return *v;
    ThrowKind(Kind::Bool);
}

std::int32_t NativeValue::AsInt() const {
    if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
    ThrowKind(Kind::Int);
}

// An Int 16 is returned as 16 here, while AsInt refuses an Int64, whose value might not fit.
std::int64_t NativeValue::AsInt64() const {
    if (auto* v = std::get_if<std::int64_t>(&value_)) return *v;
    if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
    ThrowKind(Kind::Int64);
}

float NativeValue::AsFloat() const {
    if (auto* v = std::get_if<float>(&value_)) return *v;
    ThrowKind(Kind::Float);
}

const std::string& NativeValue::AsString() const {
    if (auto* v = std::get_if<std::string>(&value_)) return *v;
    ThrowKind(Kind::String);
}

std::string NativeValue::ToString() const {
    char buf[64];
    switch (kind()) {
        case Kind::None: return "null";
        case Kind::Bool: return std::get<bool>(value_) ? "true" : "false";
        case Kind::Int: {
            auto r = std::to_chars(buf, buf + sizeof buf, std::get<std::int32_t>(value_));
            return std::string(buf, r.ptr);
        }
        case Kind::Int64: {
            auto r = std::to_chars(buf, buf + sizeof buf, std::get<std::int64_t>(value_));
            return std::string(buf, r.ptr) + "L";
        }
        case Kind::Float: {
            // to_chars writes the shortest text that reads back as the same float, so 1.0f prints
            // as "1f". It adds no terminating zero, which is why the end comes from r.ptr.
            auto r = std::to_chars(buf, buf + sizeof buf, std::get<float>(value_));
            return std::string(buf, r.ptr) + "f";
        }
        // Quotes inside the text are not escaped.
        case Kind::String: return "\"" + std::get<std::string>(value_) + "\"";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const NativeValue& value) { return out << value.ToString(); }

}  // namespace sk
