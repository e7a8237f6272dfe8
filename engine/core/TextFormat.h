#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sk {

// Composite formatting as the game's texts use it: "{0}", "{1,-30}", "{0:F2}", "{0:D3}", "{{" and "}}".
// Never fails: a placeholder without an argument, or one that does not parse, is kept as written.
// Numbers are written without regard to the process locale.
class TextFormat {
public:
    using Arg = std::variant<long long, double, std::string>;
    static std::string Format(std::string_view pattern, const std::vector<Arg>& args);

    template <typename... A>
    static std::string Format(std::string_view pattern, const A&... args) {
        return Format(pattern, std::vector<Arg>{ToArg(args)...});
    }

    // "F2" style fixed decimals, always with a '.'.
    static std::string Fixed(double value, int decimals);

private:
    template <typename T>
    static Arg ToArg(const T& v) {
        if constexpr (std::is_same_v<T, bool>) return std::string(v ? "True" : "False");
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return static_cast<long long>(v);
        else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
        else return std::string(v);
    }
};

}  // namespace sk
