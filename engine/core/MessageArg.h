#pragma once
#include <string>
#include <variant>

namespace sk {

// The one optional argument of a call by name (message, delayed call, button binding, broadcast).
using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

std::string DescribeMessageArg(const MessageArg& arg);

}  // namespace sk
