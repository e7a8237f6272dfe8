/*
 * Exercises the JSON file that stores gesture templates, from turning strokes into a template to
 * appending, saving, reloading, deleting and refusing damaged content. The tests that touch the
 * disk work in a temporary folder of their own. Results are mostly checked through a second
 * GestureTemplateFile opened on the same path, so what it holds came from the disk and not from
 * the memory of the first. Failures are checked on three sides: the return value, the log and the
 * collection left in memory.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/levels/GestureTemplateFile.h"
#include "support/TempDir.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using sk::Vector2;

namespace {
using sk::test::TempDir;
using sk::test::LogCapture;

// Binary mode keeps line endings as they are, which the byte-for-byte comparisons need. A file
// that cannot be opened gives an empty string, just as an empty file does.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the tool hands over when the developer saves: the detector's strokes and the "closed" toggles.
GesturePattern Drawing(const std::string& name, bool secondClosed) {
    // The toggles pair with the strokes by index: stroke 0 has two points and is open, stroke 1
    // has three points and takes secondClosed.
    const std::vector<std::vector<Vector2>> strokes = {{{0, 0}, {1, 1}}, {{2, 2}, {3, 2}, {3, 3}}};
    const bool closed[] = {false, secondClosed};
    return GestureTemplateFile::MakeTemplate(name, strokes, closed);
}

// Decodes the stored strings into patterns. A decoding error is a non-fatal failure here and the
// vector is still returned, so callers check the number of entries before they index it.
std::vector<GesturePattern> Patterns(const GestureTemplateFile& file) {
    std::vector<GesturePattern> patterns;
    std::string error;
    EXPECT_TRUE(file.data().Patterns(patterns, error)) << error;
    return patterns;
}

}  // namespace

TEST(GestureTemplateFile, LivesInTheCachesFolder) {
    TempDir dir;
    sk::Application::SetDataDir(dir.path());
    EXPECT_EQ(GestureTemplateFile::DefaultPath(), sk::Application::temporaryCachePath() / "GestureData");
    EXPECT_EQ(GestureTemplateFile().path().filename(), "GestureData");
}

TEST(GestureTemplateFile, SavingAppendsOneTemplateAndWritesTheWholeFile) {
    TempDir dir;
    LogCapture log;
    GestureTemplateFile file(dir.path() / "GestureData");
    EXPECT_TRUE(file.Load());  // no file yet: an empty collection
    EXPECT_TRUE(file.data().Datas.empty());

    ASSERT_TRUE(file.Append(Drawing("circle", true)));
    const std::string text = ReadText(file.path());
    EXPECT_TRUE(log.Contains(sk::LogKind::Info, text));  // the saved text is logged

    // Read back independently of our records.
    auto json = nlohmann::json::parse(text);
    ASSERT_EQ(json["Datas"].size(), 1u);
    // Each entry of Datas is a string that holds a JSON document of its own, hence the second
    // parse. ordered_json keeps the keys in file order; the plain json type would sort them,
    // giving "gesture" before "id", and the order check below would mean nothing.
    auto t = nlohmann::ordered_json::parse(json["Datas"][0].get<std::string>());
    std::vector<std::string> keys;
    for (auto& [k, v] : t.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "gesture", "useLinesOrder", "useLinesDirections"}));
    EXPECT_EQ(t["id"], "circle");
    ASSERT_EQ(t["gesture"]["lines"].size(), 2u);
    EXPECT_EQ(t["gesture"]["lines"][0]["closedLine"], false);
    EXPECT_EQ(t["gesture"]["lines"][1]["closedLine"], true);
    EXPECT_EQ(t["gesture"]["lines"][1]["points"][2]["y"], 3.0);
    EXPECT_EQ(t["useLinesOrder"], false);

    ASSERT_TRUE(file.Append(Drawing("zigzag", false)));
    GestureTemplateFile again(file.path());
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(again.data().Datas.size(), 2u);
    EXPECT_EQ(Patterns(again)[1].id, "zigzag");
    // Only the file itself is in the folder: the temporary file was renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Of the three strokes the empty middle one yields no line, so stroke 2 becomes lines[1] and two
// lines remain.
TEST(GestureTemplateFile, TemplatesSkipEmptyStrokes) {
    const std::vector<std::vector<Vector2>> strokes = {{{0, 0}}, {}, {{1, 1}, {2, 2}}};
    const bool closed[] = {false, true, true};
    GesturePattern p = GestureTemplateFile::MakeTemplate("t", strokes, closed);
    ASSERT_EQ(p.gesture.lines.size(), 2u);
    EXPECT_FALSE(p.gesture.lines[0].closedLine);
    EXPECT_TRUE(p.gesture.lines[1].closedLine);  // the toggle of its own stroke
    EXPECT_FALSE(p.useLinesOrder || p.useLinesDirections);
    // A stroke without a shown toggle is open.
    GesturePattern q = GestureTemplateFile::MakeTemplate("t", strokes, {});
    EXPECT_FALSE(q.gesture.lines[1].closedLine);
}

TEST(GestureTemplateFile, DeletingTheFileKeepsTheCollectionInMemory) {
    TempDir dir;
    GestureTemplateFile file(dir.path() / "GestureData");
    file.Load();
    file.Append(Drawing("a", false));
    file.Append(Drawing("b", false));
    ASSERT_TRUE(file.Delete());
    EXPECT_FALSE(fs::exists(file.path()));
    EXPECT_TRUE(file.Delete());  // nothing to delete is fine
    // Append writes the whole collection, so the deleted file comes back with a and b as well as
    // c, three entries in all.
    file.Append(Drawing("c", false));
    GestureTemplateFile again(file.path());
    again.Load();
    ASSERT_EQ(again.data().Datas.size(), 3u);
    EXPECT_EQ(Patterns(again)[0].id, "a");
}

TEST(GestureTemplateFile, ADamagedFileIsReportedAndNotReplaced) {
    TempDir dir;
    const fs::path path = dir.path() / "GestureData";
    // The four texts are an array cut off after a comma, an empty file, an object where Datas
    // should be an array, and bytes that are not JSON. An empty file counts as damaged, while a
    // missing one loads as an empty collection. The stream that writes the text sits in its own
    // block, so it is closed before Load reads the file.
    for (const char* damaged : {R"({"Datas":["{\"id\":\"x\"}",)", "", R"({"Datas":{}})", "\x01\x02 not json"}) {
        SCOPED_TRACE(damaged);
        { std::ofstream(path, std::ios::binary) << damaged; }
        // Created anew for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        GestureTemplateFile file(path);
        EXPECT_FALSE(file.Load());
        EXPECT_TRUE(file.damaged());
        EXPECT_TRUE(log.Contains(sk::LogKind::Error, "damaged"));
        EXPECT_FALSE(file.Append(Drawing("new", false)));
        EXPECT_FALSE(file.Save());
        EXPECT_TRUE(file.data().Datas.empty());
        EXPECT_EQ(ReadText(path), damaged);  // untouched
        // Deleting it is the way out.
        ASSERT_TRUE(file.Delete());
        // Delete also ends the damaged state: the same object accepts templates again, and the new
        // file holds just this one.
        EXPECT_TRUE(file.Append(Drawing("new", false)));
        GestureTemplateFile again(path);
        EXPECT_TRUE(again.Load());
        EXPECT_EQ(again.data().Datas.size(), 1u);
    }
}

TEST(GestureTemplateFile, AFailedWriteIsLoggedAndLeavesTheCollectionAsItWas) {
    TempDir dir;
    LogCapture log;
    GestureTemplateFile file(dir.path() / "no-such-folder" / "GestureData");
    EXPECT_TRUE(file.Load());
    // Load succeeds because a missing file is no error, but the write has no folder to go to. The
    // template must then not stay in memory, or the collection would differ from what is on the
    // disk.
    EXPECT_FALSE(file.Append(Drawing("lost", false)));
    EXPECT_TRUE(file.data().Datas.empty());
    EXPECT_TRUE(log.Contains(sk::LogKind::Error, "cannot write"));
}

namespace {

// A file as the template tool has always written it: read whole, and written back byte for byte.
TEST(GestureTemplateFile, AFileOfEarlierVersionsReadsAndIsWrittenTheSame) {
    const fs::path saved = fs::path(SK_TESTS_DIR) / "game/levels/GestureData.saved";
    const std::string original = ReadText(saved);
    ASSERT_FALSE(original.empty());
    TempDir dir;
    // The test saves over a copy, so the reference file is not written to.
    fs::copy_file(saved, dir.path() / "GestureData");
    GestureTemplateFile file(dir.path() / "GestureData");
    ASSERT_TRUE(file.Load());
    auto patterns = Patterns(file);
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_EQ(patterns[0].id, "house");
    ASSERT_EQ(patterns[0].gesture.lines.size(), 2u);
    EXPECT_EQ(patterns[0].gesture.lines[0].points[1], (Vector2{0.5f, 0.9f}));
    EXPECT_TRUE(patterns[0].gesture.lines[1].closedLine);
    EXPECT_EQ(patterns[1].id, "zig \"zag\" \u00fc");
    EXPECT_TRUE(patterns[1].useLinesOrder && patterns[1].useLinesDirections);
    // One third, a tiny value, one close to the largest float and a negative zero test how numbers
    // are read and printed. Floats compare -0 and 0 as equal, so a lost sign would show only in
    // the text comparisons below.
    EXPECT_EQ(patterns[1].gesture.lines[0].points,
              (std::vector<Vector2>{{1.0f / 3.0f, -123456.78f}, {1e-7f, 3.4e38f}, {-0.f, 2.5f}}));
    // Compares newly encoded text with the stored strings, so the encoder is checked even if Save
    // passes those strings through unchanged.
    for (std::size_t i = 0; i < patterns.size(); ++i) EXPECT_EQ(patterns[i].ToJsonText(), file.data().Datas[i]);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadText(file.path()), original);
}

}  // namespace
