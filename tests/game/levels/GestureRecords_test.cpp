/*
 * Checks how gesture templates turn into JSON text and back, both singly and as texts collected in
 * a save record. Writing is compared character by character, so key order, spacing and number
 * format are part of the contract. Reading returns false and fills an error text on bad input,
 * while writing reports a value it cannot express by throwing. A save record is read in two steps:
 * first the list of texts, then the patterns inside them.
 */
#include <gtest/gtest.h>

#include "game/levels/GestureData.h"
#include "game/levels/GestureLine.h"
#include "game/levels/GesturePattern.h"
#include "game/levels/GestureSaveData.h"

namespace {

// Builds a fresh pattern on each call, so a test may alter its copy and still compare with an
// untouched one. One stroke is open and one closed, which puts both values of closedLine in the
// output.
GesturePattern TwoStrokes() {
    GesturePattern p;
    p.id = "house";
    GestureLine roof;
    roof.points = {{0.1f, 0.5f}, {0.5f, 0.9f}, {0.9f, 0.5f}};
    GestureLine walls;
    walls.points = {{0.1f, 0.5f}, {0.1f, 0.f}, {1.f, 0.f}};
    walls.closedLine = true;
    p.gesture.lines = {roof, walls};
    return p;
}

}  // namespace

TEST(GestureRecords, TemplateJsonHasTheFieldsInOrderCompactly) {
    // Whole floats keep a decimal part: 0.f is written as 0.0 and 1.f as 1.0.
    EXPECT_EQ(TwoStrokes().ToJsonText(),
              R"({"id":"house","gesture":{"lines":[{"points":[{"x":0.1,"y":0.5},{"x":0.5,"y":0.9},{"x":0.9,"y":0.5}],)"
              R"("closedLine":false},{"points":[{"x":0.1,"y":0.5},{"x":0.1,"y":0.0},{"x":1.0,"y":0.0}],)"
              R"("closedLine":true}]},"useLinesOrder":false,"useLinesDirections":false})");
    EXPECT_EQ(GesturePattern().ToJsonText(),
              R"({"id":"","gesture":{"lines":[]},"useLinesOrder":false,"useLinesDirections":false})");
}

TEST(GestureRecords, SaveDataHoldsTemplatesAsNestedText) {
    GestureSaveData save;
    save.Datas.push_back(TwoStrokes().ToJsonText());
    save.Datas.push_back(GesturePattern().ToJsonText());
    const std::string text = save.ToJsonText();
    // rfind with position 0 can match only at the start, so this is a prefix test. The inner
    // quotes are escaped because each template is stored as a JSON string, not as a nested object.
    EXPECT_EQ(text.rfind(R"({"Datas":["{\"id\":\"house\",\"gesture\":{\"lines\":)", 0), 0u) << text;
    GestureSaveData back;
    std::string error;
    ASSERT_TRUE(GestureSaveData::FromJsonText(text, back, error)) << error;
    EXPECT_EQ(back.Datas, save.Datas);
    std::vector<GesturePattern> patterns;
    ASSERT_TRUE(back.Patterns(patterns, error)) << error;
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0].id, "house");
    EXPECT_EQ(patterns[0].gesture, TwoStrokes().gesture);
    EXPECT_EQ(GestureSaveData().ToJsonText(), R"({"Datas":[]})");
}

TEST(GestureRecords, RoundTripKeepsEveryFloat) {
    GesturePattern p = TwoStrokes();
    p.useLinesOrder = true;
    p.useLinesDirections = true;
    // One third has no exact decimal or binary form, so the writer must emit enough digits for the
    // reader to land on the same float. The next point adds a very small value and one close to
    // the float maximum.
    p.gesture.lines[0].points.push_back({1.0f / 3.0f, -123456.78f});
    p.gesture.lines[0].points.push_back({1e-7f, 3.4e38f});
    GesturePattern back;
    std::string error;
    ASSERT_TRUE(GesturePattern::FromJsonText(p.ToJsonText(), back, error)) << error;
    EXPECT_EQ(back.id, p.id);
    EXPECT_EQ(back.gesture, p.gesture);  // bit for bit
    EXPECT_TRUE(back.useLinesOrder);
    EXPECT_TRUE(back.useLinesDirections);
}

TEST(GestureRecords, ReadingIsTolerantOfMissingAndUnknownKeys) {
    struct Case {
        const char* json;
        const char* id;
        std::size_t lines;
        bool order, directions, firstClosed;
    };
    // A null gesture counts as an absent one, and an empty line object still adds a line, open and
    // without points.
    const Case cases[] = {
        {R"({})", "", 0, false, false, false},
        {R"({"id":"z","extra":[1,2],"useLinesOrder":true})", "z", 0, true, false, false},
        {R"({"useLinesDirections":true,"gesture":{"lines":[{"points":[{"x":1,"y":2,"z":3}],"more":1}]},"id":"q"})", "q", 1,
         false, true, false},
        {R"({"gesture":{"lines":[{"closedLine":true},{}]}})", "", 2, false, false, true},
        {R"({"gesture":null})", "", 0, false, false, false},
    };
    for (const auto& c : cases) {
        GesturePattern p;
        std::string error;
        ASSERT_TRUE(GesturePattern::FromJsonText(c.json, p, error)) << c.json << ": " << error;
        EXPECT_EQ(p.id, c.id) << c.json;
        EXPECT_EQ(p.gesture.lines.size(), c.lines) << c.json;
        EXPECT_EQ(p.useLinesOrder, c.order) << c.json;
        EXPECT_EQ(p.useLinesDirections, c.directions) << c.json;
        // Without lines there is no element 0 to look at.
        if (c.lines) {
            EXPECT_EQ(p.gesture.lines[0].closedLine, c.firstClosed) << c.json;
        }
    }
    GesturePattern point;
    std::string error;
    // The coordinate left out reads as 0, giving the point (0, 2).
    ASSERT_TRUE(GesturePattern::FromJsonText(R"({"gesture":{"lines":[{"points":[{"y":2}]}]}})", point, error)) << error;
    EXPECT_EQ(point.gesture.lines[0].points, (std::vector<sk::Vector2>{{0, 2}}));
}

// A damaged record is refused whole, saying where it is damaged; what was read before stays.
TEST(GestureRecords, WrongTypesAreErrorsNamingTheirPlace) {
    // Places are slash-separated keys and zero-based indexes, so the second line's first point is
    // /gesture/lines/1/points/0. An error at the root has no path before it. Unlike a null
    // gesture, a null coordinate is refused.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"id":5})", "/id: expected text"},
        {R"({"useLinesOrder":"yes"})", "/useLinesOrder: expected true or false"},
        {R"({"gesture":{"lines":{}}})", "/gesture/lines: expected an array"},
        {R"({"gesture":{"lines":[{"points":[{"x":"1"}]}]}})", "/gesture/lines/0/points/0/x: expected a number"},
        {R"({"gesture":{"lines":[{"points":[{"x":null}]}]}})", "/gesture/lines/0/points/0/x: expected a number"},
        {R"({"gesture":{"lines":[{},{"points":[3]}]}})", "/gesture/lines/1/points/0: expected an object"},
        {R"([1,2])", "expected an object"},
        {R"({"id":"x")", "not valid JSON"},
        {R"()", "not valid JSON"},
    };
    for (const auto& [bad, where] : cases) {
        GesturePattern p;
        // Set beforehand to show that a failed read leaves the target's id alone.
        p.id = "kept";
        std::string error;
        EXPECT_FALSE(GesturePattern::FromJsonText(bad, p, error)) << bad;
        EXPECT_EQ(error.rfind(where, 0), 0u) << bad << " gave " << error;
        EXPECT_EQ(p.id, "kept") << bad;
    }
    GestureSaveData save;
    std::string error;
    EXPECT_FALSE(GestureSaveData::FromJsonText(R"({"Datas":[1]})", save, error));
    EXPECT_EQ(error.rfind("/Datas/0: expected text", 0), 0u) << error;
    // The outer read succeeds although the second text is broken, since it only requires strings.
    // Patterns parses them and puts the entry's index before the inner message.
    ASSERT_TRUE(GestureSaveData::FromJsonText(R"({"Datas":["{\"id\":\"a\"}","{broken"]})", save, error)) << error;
    std::vector<GesturePattern> patterns;
    EXPECT_FALSE(save.Patterns(patterns, error));
    EXPECT_EQ(error.rfind("/Datas/1: not valid JSON", 0), 0u) << error;
    GesturePattern nan;
    // JSON has no notation for NaN, so writing must fail instead of producing text that cannot be
    // read back.
    nan.gesture.lines.push_back({{{std::numeric_limits<float>::quiet_NaN(), 0.f}}, false});
    EXPECT_THROW(nan.ToJsonText(), std::invalid_argument);
}
