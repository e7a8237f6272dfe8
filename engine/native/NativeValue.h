#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sk {

// One boxed argument or result of a native call. None stands for Java's null (and for no result).
class NativeValue {
public:
    enum class Kind { None, Bool, Int, Int64, Float, String };

    NativeValue() = default;
    NativeValue(bool value) : value_(value) {}
    NativeValue(std::int32_t value) : value_(value) {}
    NativeValue(std::int64_t value) : value_(value) {}
    NativeValue(float value) : value_(value) {}
    NativeValue(const char* value) : value_(std::string(value ? value : "")) {}
    NativeValue(std::string value) : value_(std::move(value)) {}
    NativeValue(std::string_view value) : value_(std::string(value)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNone() const { return kind() == Kind::None; }
    bool IsString() const { return kind() == Kind::String; }

    // Each throws NativeError when the value holds another kind (an int widens to a long).
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsInt64() const;
    float AsFloat() const;
    const std::string& AsString() const;

    // For messages and test output: null, true, 16, 16L, 1.5f, "text".
    std::string ToString() const;

    static const char* KindName(Kind kind);
    // "(int, String)": how the bridge names a call's argument list in its errors.
    static std::string Signature(const std::vector<NativeValue>& args);

    friend bool operator==(const NativeValue&, const NativeValue&) = default;
    friend std::ostream& operator<<(std::ostream& out, const NativeValue& value);

private:
    [[noreturn]] void ThrowKind(Kind wanted) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string> value_;
};

using NativeArgs = std::vector<NativeValue>;

}  // namespace sk
