/*
 * Pins down the tagged value handed to and from native classes: its kind, its printed form, its
 * typed readers and its equality. Readers are strict and throw a NativeError on the wrong kind,
 * apart from Int read as Int64.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/native/NativeError.h"
#include "engine/native/NativeValue.h"

namespace sk {
namespace {

using Kind = NativeValue::Kind;

struct ValueCase {
    NativeValue value;
    Kind kind;
    const char* text;
};

TEST(NativeValue, KindsAndTexts) {
    // The text shows the kind too: L ends a 64-bit integer, f a float, and strings are quoted.
    // 9000000000 does not fit in 32 bits, so a narrowing on the way would show.
    const ValueCase cases[] = {
        {NativeValue(), Kind::None, "null"},
        {NativeValue(true), Kind::Bool, "true"},
        {NativeValue(-16), Kind::Int, "-16"},
        {NativeValue(std::int64_t{9000000000}), Kind::Int64, "9000000000L"},
        {NativeValue(1.5f), Kind::Float, "1.5f"},
        {NativeValue("main"), Kind::String, "\"main\""},
        {NativeValue(std::string()), Kind::String, "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.kind(), c.kind) << c.text;
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

TEST(NativeValue, ReadingAnotherKindThrowsAndIntWidensToLong) {
    EXPECT_EQ(NativeValue(7).AsInt64(), 7);
    EXPECT_EQ(NativeValue("Y").AsString(), "Y");
    EXPECT_THROW(NativeValue(7).AsString(), NativeError);
    EXPECT_THROW(NativeValue("7").AsInt(), NativeError);
    EXPECT_THROW(NativeValue().AsBool(), NativeError);
    // Widening goes one way only: this throws even though 7 would fit in an Int.
    EXPECT_THROW(NativeValue(std::int64_t{7}).AsInt(), NativeError);
    try {
        NativeValue(3).AsString();
        // Reached only when nothing was thrown; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const NativeError& e) {
        EXPECT_STREQ(e.what(), "native value is int 3, not String");
    }
}

TEST(NativeValue, EqualityKeepsKindsApartAndSignatureNamesThem) {
    EXPECT_EQ(NativeValue(1), NativeValue(1));
    EXPECT_NE(NativeValue(1), NativeValue(std::int64_t{1}));
    // An empty string is a value of its own and differs from null.
    EXPECT_NE(NativeValue(""), NativeValue());
    EXPECT_EQ(NativeValue::Signature({NativeValue(16), NativeValue(""), NativeValue(false)}),
              "(int, String, boolean)");
    EXPECT_EQ(NativeValue::Signature({}), "()");
}

}  // namespace
}  // namespace sk
