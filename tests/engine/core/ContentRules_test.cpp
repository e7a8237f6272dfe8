/*
 * Runs ContentChecker over a small set of assets holding one damaged file and checks that the
 * damage is reported once, at the right place. Each DamagedFile row becomes a test of its own: the
 * body writes four sound files, adds the row's file, runs the checker and compares the start of
 * the single error. The rows cover sprite metadata under Resources and event scripts under
 * Autoplay.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ContentChecker.h"
#include "support/TestWorld.h"

namespace sk {
namespace {

// Content read by other folders' readers is checked by those readers: a damaged file is reported with
// its file and where in it, exactly as the game would refuse or replace it.
struct DamagedFile {
    // Ends the generated test's name, so it must be unique and hold only characters GoogleTest
    // accepts there, with no spaces or dashes.
    const char* name;
    const char* file;
    const char* text;
    const char* expected;  // how the one line reported for the file starts
};

// TestWorld is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class ContentRules : public test::TestWorld, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(ContentRules, DamagedFileIsReportedWithFileAndPath) {
    const DamagedFile& c = GetParam();
    // Four sound files: a complaint about one of them would push the error count past 1. No row
    // uses their paths, so none is overwritten.
    WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Start"]})");
    WriteAsset("Scenes/Start.json", R"({"objects": []})");
    WriteAsset("Resources/Art/Fine.svg.meta.json", R"({"pixelsPerUnit": 50, "pivot": {"x": 0, "y": 0}})");
    WriteAsset("Autoplay/Fine.win.json", R"({"events": [{"frame": 3, "type": "tap", "x": 10, "y": 20}]})");
    WriteAsset(c.file, c.text);
    auto report = ContentChecker::Run();
    // Must stop the test on failure, because the next line indexes the list.
    ASSERT_EQ(report.errors.size(), 1u) << testing::PrintToString(report.errors);
    // Only the start is compared, so ScriptNotJson leaves the parser's own wording open.
    EXPECT_THAT(report.errors[0], ::testing::StartsWith(c.expected));
}

// Events count from 0: in UnknownEventType the sound tap is events[0], so the misspelt one is
// reported as events[1].
INSTANTIATE_TEST_SUITE_P(
    Damaged, ContentRules,
    ::testing::Values(
        DamagedFile{"NegativePixelsPerUnit", "Resources/Art/Door.svg.meta.json", R"({"pixelsPerUnit": -2})",
                    "Resources/Art/Door.svg.meta.json: /pixelsPerUnit: pixels per unit must be more than 0"},
        DamagedFile{"MisspeltKey", "Resources/Art/Door.svg.meta.json", R"({"pivot": {"x": 0.5, "why": 1}})",
                    "Resources/Art/Door.svg.meta.json: /pivot: unknown field \"why\" of SpriteMetaPivot"},
        DamagedFile{"PivotNotANumber", "Resources/Door.png.meta.json", R"({"pivot": {"x": "left"}})",
                    "Resources/Door.png.meta.json: /pivot/x: expected a number, found string"},
        DamagedFile{"NegativeBorder", "Resources/Art/Panel.svg.meta.json", R"({"border": {"right": -8}})",
                    "Resources/Art/Panel.svg.meta.json: /border/right: a border is 0 or more pixels"},
        DamagedFile{"UnknownFilter", "Resources/Art/Door.svg.meta.json", R"({"filter": "smooth"})",
                    "Resources/Art/Door.svg.meta.json: /filter: expected \"point\" or \"bilinear\", found \"smooth\""},
        DamagedFile{"UnknownEventType", "Autoplay/Level.win.json",
                    R"({"events": [{"frame": 0, "type": "tap", "x": 1, "y": 2}, {"frame": 4, "type": "tapp"}]})",
                    "Autoplay/Level.win.json: events[1] (\"tapp\"): unknown type \"tapp\" (down, move, up, cancel, "
                    "tap, drag, key, press, scroll or text)"},
        DamagedFile{"EventMissingAField", "Autoplay/Level.lose.json", R"({"events": [{"frame": 0, "type": "tap", "x": 1}]})",
                    "Autoplay/Level.lose.json: events[0] (\"tap\"): needs \"y\" (a number)"},
        DamagedFile{"ScriptNotJson", "Autoplay/Level.win.json", R"({"events": [)",
                    "Autoplay/Level.win.json: not valid JSON: "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk
