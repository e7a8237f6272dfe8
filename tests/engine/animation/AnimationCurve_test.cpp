/*
 * Checks animation curves as values over time and as content. The first tests evaluate curves and
 * edit their keys in memory; the later ones go through the field codec, reading the authored JSON
 * forms, writing a curve and reading it back, and looking at the messages for bad input. The local
 * Read() helper is the way into the codec for the reading tests and also closes the round trip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/FieldCodec.h"

namespace sk {
namespace {

// Keys are {time, value, arriving slope, leaving slope}. With flat slopes the value eases in and
// out between keys: an eighth of a second is a quarter of the way to the low point, where the ease
// is 0.15625, so the swing stands at 45 - 90 * 0.15625 = 30.9375.
AnimationCurve Swing() {
    // The arrow swing of the timing mode: +45, -45, +45 with flat tangents.
    return AnimationCurve({{0.f, 45.f, 0.f, 0.f}, {0.5f, -45.f, 0.f, 0.f}, {1.f, 45.f, 0.f, 0.f}});
}

// Takes the curve by value, so the shared linear curve in the table keeps its own wrap modes.
AnimationCurve WithWrap(AnimationCurve c, WrapMode pre, WrapMode post) {
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

struct EvalCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// Outside its keys a curve holds its end value unless a wrap mode says otherwise. On the curve
// from 0 to 1, looping turns 1.25 into 0.25 and -0.25 into 0.75, while ping-pong runs back and
// turns 1.25 into 0.75 and 2.25 into 0.25. In the case with an arriving slope of 3, the slope
// pulls the middle down from 0.5 by 3 * 0.125 to 0.125.
TEST(AnimationCurve, EvaluatesKeysTangentsStepsAndWraps) {
    const AnimationCurve linear = AnimationCurve::Linear(0.f, 0.f, 1.f, 10.f);
    const EvalCase cases[] = {
        {"empty curve", AnimationCurve(), 3.f, 0.f},
        {"one key everywhere", AnimationCurve({{1.f, 7.f, 0.f, 0.f}}), -5.f, 7.f},
        {"linear inside", linear, 0.25f, 2.5f},
        {"linear on a key", linear, 1.f, 10.f},
        {"clamped before", linear, -1.f, 0.f},
        {"clamped after", linear, 2.f, 10.f},
        {"ease in-out middle", AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.5f, 0.5f},
        {"ease in-out quarter", AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.25f, 0.15625f},
        {"ease in-out over 2 s", AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 4.f), 1.f, 2.f},
        {"constant", AnimationCurve::Constant(0.f, 2.f, 3.f), 1.3f, 3.f},
        {"hermite with an arriving slope", AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 3.f, 0.f}}), 0.5f, 0.125f},
        {"step holds the earlier key", AnimationCurve({{0.f, 5.f, 0.f, AnimationCurve::kStep}, {1.f, 9.f, 0.f, 0.f}}), 0.99f, 5.f},
        {"step reaches the later key", AnimationCurve({{0.f, 5.f, 0.f, AnimationCurve::kStep}, {1.f, 9.f, 0.f, 0.f}}), 1.f, 9.f},
        {"swing crosses zero at a quarter", Swing(), 0.25f, 0.f},
        {"swing at an eighth", Swing(), 0.125f, 30.9375f},
        {"swing at its low point", Swing(), 0.5f, -45.f},
        {"loop after", WithWrap(linear, WrapMode::Clamp, WrapMode::Loop), 1.25f, 2.5f},
        {"loop before", WithWrap(linear, WrapMode::Loop, WrapMode::Clamp), -0.25f, 7.5f},
        {"ping-pong after", WithWrap(linear, WrapMode::Clamp, WrapMode::PingPong), 1.25f, 7.5f},
        {"ping-pong two lengths on", WithWrap(linear, WrapMode::Clamp, WrapMode::PingPong), 2.25f, 2.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4f) << c.what;
}

// Adding and moving return the index at which the key ends up, which can shift the keys after it.
// A second key at 0.5 is refused with -1 and the first keeps its value of 2.
TEST(AnimationCurve, KeysStayInTimeOrder) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1.f, 10.f), 0);
    EXPECT_EQ(c.AddKey(0.f, 0.f), 0);
    EXPECT_EQ(c.AddKey(0.5f, 2.f), 1);
    EXPECT_EQ(c.AddKey(0.5f, 3.f), -1);  // a key already sits there
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.keys()[1].value, 2.f);
    // The keys are at 0, 0.5 and 1 here. Moving the first to 2 makes it the last, at index 2, and
    // the curve now starts at 0.5.
    EXPECT_EQ(c.MoveKey(0, {2.f, 20.f, 0.f, 0.f}), 2);
    EXPECT_FLOAT_EQ(c.firstTime(), 0.5f);
    EXPECT_FLOAT_EQ(c.lastTime(), 2.f);
    c.RemoveKey(7);  // out of range: nothing
    c.RemoveKey(0);
    EXPECT_EQ(c.length(), 2);
}

// Without an error list the text is expected to be good and a codec error fails the test; with
// one, the errors are handed to the caller to judge. The curve comes back in both cases.
AnimationCurve Read(const char* text, std::vector<std::string>* errors = nullptr) {
    AnimationCurve c;
    ReadContext ctx("test");
    FieldCodec<AnimationCurve>::Read(c, Json::parse(text), ctx);
    if (errors) *errors = ctx.errors();
    else EXPECT_TRUE(ctx.ok()) << text << ": " << (ctx.ok() ? "" : ctx.errors().front());
    return c;
}

TEST(AnimationCurve, ReadsEveryAuthoredForm) {
    EXPECT_NEAR(Read("[[0, 0], [1, 10]]").Evaluate(0.5f), 5.f, 1e-5f);
    EXPECT_NEAR(Read("[[0, 0, 0, 10], [1, 10, 10, 0]]").Evaluate(0.3f), 3.f, 1e-5f);
    AnimationCurve stepped =
        Read(R"({"keys": [{"time": 0, "value": 1, "outTangent": "Infinity"}, [1, 2]], "postWrapMode": "Loop"})");
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 1.f);
    EXPECT_EQ(stepped.postWrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(stepped.Evaluate(1.5f), 1.f);
    EXPECT_EQ(Read("null").length(), 0);
}

TEST(AnimationCurve, WritesWhatItReads) {
    // The infinite slope is the hard part, as JSON has no number for infinity. The other numbers
    // are exact in binary, so the curves can be compared for equality after the trip through text.
    AnimationCurve original({{0.f, 1.f, 0.f, AnimationCurve::kStep}, {0.5f, -2.f, 1.5f, 2.5f}, {2.f, 3.f, 0.f, 0.f}});
    original.postWrapMode = WrapMode::PingPong;
    WriteContext w;
    Json written = FieldCodec<AnimationCurve>::Write(original, w);
    AnimationCurve back = Read(written.dump().c_str());
    EXPECT_EQ(back, original) << written.dump();
}

TEST(AnimationCurve, ReportsBadContent) {
    struct Bad {
        const char* text;
        const char* error;
    };
    const Bad cases[] = {
        {"[[1, 0], [0, 1]]", "rising time order"},
        {"[[0, 1, 2]]", "[time, value]"},
        {"[[0, \"x\"]]", "numbers"},
        {R"({"keys": [], "wrap": "Loop"})", "unknown curve field"},
        {R"({"postWrapMode": "Sometimes"})", "unknown wrap mode"},
        {R"([{"time": 0}])", "needs \"time\" and \"value\""},
        {"5", "array of keys"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        Read(c.text, &errors);
        // The first error is read below, so an empty list has to end the test here.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << c.text << " -> " << errors.front();
    }
}

}  // namespace
}  // namespace sk
