/*
 * Formats patterns with numbered placeholders and compares the text, including patterns that
 * cannot be filled. A placeholder that is malformed, lacks its argument or has a format unfit for
 * the value stays in the output as written.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "engine/core/TextFormat.h"

namespace sk {

TEST(TextFormat, PlaceholdersFormatsAndBadInput) {
    struct Case {
        const char* pattern;
        std::vector<TextFormat::Arg> args;
        const char* expected;
    };
    // A negative width pads on the right and a positive one on the left. 2.5 with F0 gives 2, so
    // this half goes to the even digit.
    const Case cases[] = {
        {"Level {0}", {7LL}, "Level 7"},
        {"{1} and {0}", {std::string("a"), std::string("b")}, "b and a"},
        {"{0:F2}", {10.0}, "10.00"},
        {"{0:F0}", {2.5}, "2"},
        {"{0:D3}", {7LL}, "007"},
        {"{0:N0}", {1234567.0}, "1,234,567"},
        {"[{0,-5}]", {std::string("ab")}, "[ab   ]"},
        {"[{0,4}]", {3LL}, "[   3]"},
        {"{{0}} {0}", {1LL}, "{0} 1"},
        {"missing {1}", {1LL}, "missing {1}"},  // no argument: kept, never a failure
        {"bad {x} {0:Q} {", {1LL}, "bad {x} {0:Q} {"},
        {"{0:D2}", {1.5}, "{0:D2}"},
        {"{-1}", {1LL}, "{-1}"},
        {"{0,99999}", {1LL}, "{0,99999}"},
        {"no args {0}", {}, "no args {0}"},
    };
    for (auto& c : cases) EXPECT_EQ(TextFormat::Format(c.pattern, c.args), c.expected) << c.pattern;
    EXPECT_EQ(TextFormat::Format("{0} {1} {2}", 5, 0.5f, "x"), "5 0.5 x");
}

TEST(TextFormat, NumbersIgnoreTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(TextFormat::Format("{0:F2}", 20.5), "20.50");
    // Rounding leaves zero, and the minus sign is dropped with it.
    EXPECT_EQ(TextFormat::Fixed(-0.001, 2), "0.00");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace sk
