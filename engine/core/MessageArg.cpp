/*
 * Turns a message argument into readable text by visiting the variant with one overload per
 * alternative; strings are quoted, so the text "true" differs from the bool.
 */
#include "engine/core/MessageArg.h"

#include <charconv>

namespace sk {

std::string DescribeMessageArg(const MessageArg& arg) {
    struct V {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            // Writes the shortest text that reads back as the same float, without a terminator, so
            // the string is cut at r.ptr.
            auto r = std::to_chars(buf, buf + sizeof buf, f);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(V{}, arg);
}

}  // namespace sk
