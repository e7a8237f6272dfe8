/*
 * Copies the game's scenes and resources to a temporary folder, breaks one thing there and checks
 * that the break is reported, by the content checker and by the game started on the copy. The
 * table from Damages() drives both: an entry edits a DamagedCopy, and its expected text is looked
 * up in the checker's errors or the game's output. Assets path and scene list are global to the
 * test process, so CheckCopy() points them at the copy and puts them back before it returns.
 * Undamaged copies go the same two ways and must pass, which ties the errors to the damage and not
 * to the copying.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A copy of the game's scenes and resources, damaged in one place by a test.
class DamagedCopy {
public:
    // Each instance copies both folders afresh, so damages never add up and the authored assets
    // are only read. A new top-level asset folder that the checker or the game needs has to be
    // added to this list, or the undamaged copy stops passing.
    DamagedCopy() {
        for (const char* folder : {"Scenes", "Resources"})
            fs::copy(fs::path(SK_ASSETS_DIR) / folder, dir_ / folder, fs::copy_options::recursive);
    }
    fs::path root() const { return dir_.path(); }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the checker or the game opens the file.
    void Write(const std::string& relative, const std::string& text) const { std::ofstream(dir_ / relative) << text; }
    void Remove(const std::string& relative) const { fs::remove(dir_ / relative); }
    // A file that cannot be opened gives an empty string, not an error.
    std::string Text(const std::string& relative) const {
        std::ifstream in(dir_ / relative);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Parses the file, lets the caller change the tree in place and writes it back, so the result
    // is still well-formed JSON with wrong content. Damage to the syntax itself has to go through
    // Write(), as the truncated scene list does.
    void Edit(const std::string& relative, const std::function<void(sk::Json&)>& change) const {
        sk::Json j = sk::Json::parse(Text(relative));
        change(j);
        Write(relative, j.dump());
    }

private:
    sk::test::TempDir dir_;
};

// Where the first level keeps its manager: the root object named "GameManager" of
// assets/Scenes/Level01_Rain.json (the generator may put other objects before it).
std::size_t ManagerIndex() {
    // Searched once and then kept, always in the authored scene and never in a damaged copy.
    // Without an object of that name the index falls back to 0.
    static const std::size_t index = [] {
        std::ifstream in(fs::path(SK_ASSETS_DIR) / "Scenes/Level01_Rain.json");
        const sk::Json scene = sk::Json::parse(in);
        for (std::size_t i = 0; i < scene["objects"].size(); ++i)
            if (scene["objects"][i].value("name", "") == "GameManager") return i;
        return std::size_t(0);
    }();
    return index;
}
// The game's level table as authored: how many chapters it lists, and how many levels they hold.
sk::Json ReadAsset(const std::string& rel) {
    std::ifstream in(fs::path(SK_ASSETS_DIR) / rel);
    return sk::Json::parse(in);
}
// Counts from the authored files, so the expected texts built on them follow the table when
// chapters or levels are added.
std::size_t ChapterCount() { return ReadAsset("Resources/Level Setting.json")["Chapters"].size(); }
std::size_t LevelCount() {
    std::size_t n = 0;
    // Held in a named variable because the loop below walks a reference into it; a temporary would
    // be gone before the first chapter is read.
    const sk::Json setting = ReadAsset("Resources/Level Setting.json");
    for (const auto& chapter : setting["Chapters"])
        n += ReadAsset("Resources/" + chapter.get<std::string>() + ".json")["Levels"].size();
    return n;
}
// The first level's stage tree and its manager.
sk::Json& ManagerOf(sk::Json& scene) { return scene["objects"][ManagerIndex()]["components"][0]; }
// Returns a reference into the scene passed in, so a change made through it ends up in the file
// that Edit() writes. The steps match the place in the reported text:
// objects/N/children/0/components/0/tree.
sk::Json& StageTreeOf(sk::Json& scene) { return scene["objects"][ManagerIndex()]["children"][0]["components"][0]["tree"]; }

// Objects nested `depth` deep as the first root of the scene.
std::string SceneNestedDeep(int depth) {
    // Built as text in two flat loops, so making 30000 levels needs no recursion here. Depth 2
    // gives {"objects": [{"name": "n", "children": [{"name": "n", "children": []}]}]}.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// One way to break a copy. The name labels failures and is also the key by which
// TheGameRefusesToStartOnThem picks its cases, so renaming an entry means changing it there too.
struct Damage {
    const char* name;
    std::function<void(const DamagedCopy&)> apply;
    std::string reported;  // a text of the line the checker reports
};

// Entries that sit on a limit use the first value beyond it: with N levels the valid indexes are 0
// to N - 1, so the damaged level gets Index N. The two nesting entries reach different limits.
// Depth 1001 opens 2 + 2 * 1001 = 2004 arrays and objects, which stays within 2100 and so gets as
// far as the limit of 1000 nested objects; depth 30000 opens 60002 and stops at the first limit.
const std::vector<Damage>& Damages() {
    // Built on first use and shared by the tests. The expected texts that hold counts or the
    // manager's index are put together at that moment from the authored assets, so they do not
    // depend on the assets path in force.
    static const std::vector<Damage> damages = {
        {"scene list missing", [](auto& c) { c.Remove("Scenes/SceneList.json"); },
         "Scenes/SceneList.json: cannot open"},
        {"scene list truncated", [](auto& c) { c.Write("Scenes/SceneList.json", R"({"scenes": ["Applicati)"); },
         "SceneList.json: not valid JSON"},
        {"scene list lists nothing", [](auto& c) { c.Write("Scenes/SceneList.json", R"({"scenes": []})"); },
         "Scenes/SceneList.json: lists no scene"},
        {"scene listed twice",
         [](auto& c) { c.Write("Scenes/SceneList.json", R"({"scenes": ["ApplicationScene", "GameScene", "GameScene"]})"); },
         "Scenes/SceneList.json: scenes/2: scene \"GameScene\" is listed twice"},
        {"UI root missing", [](auto& c) { c.Remove("Resources/UI/UIRoot.json"); },
         "Scenes/ApplicationScene.json: the game's start needs the template of the user interface's root "
         "\"Resources/UI/UIRoot.json\", which is missing"},
        {"game-over template missing", [](auto& c) { c.Remove("Resources/UI/GameOver.json"); },
         "\"Resources/UI/GameOver.json\", which is missing"},
        {"level table missing", [](auto& c) { c.Remove("Resources/Level Setting.json"); },
         "the level table \"Resources/Level Setting.json\", which is missing"},
        {"level table without a level",
         [](auto& c) { c.Write("Resources/Level Setting.json", R"({"type": "LevelSetting", "Chapters": []})"); },
         "Resources/Level Setting.json: /Chapters: the level table holds no level"},
        {"two levels with one index", [](auto& c) { c.Edit("Resources/Levels/Level02_Kitten.json", [](sk::Json& j) { j["Index"] = 0; }); },
         "levels \"Levels/Level01_Rain\" and \"Levels/Level02_Kitten\" both have Index 0"},
        {"level index past the list",
         [](auto& c) { c.Edit("Resources/Levels/Level10_Pumpkin.json", [](sk::Json& j) { j["Index"] = LevelCount(); }); },
         "level \"Levels/Level10_Pumpkin\" has Index " + std::to_string(LevelCount()) + "; the table's " +
             std::to_string(LevelCount()) + " levels are numbered 0 to " + std::to_string(LevelCount() - 1)},
        {"negative level index", [](auto& c) { c.Edit("Resources/Levels/Level03_Door.json", [](sk::Json& j) { j["Index"] = -1; }); },
         "Resources/Levels/Level03_Door.json: /Index: Index -1 out of range"},
        {"level listed twice",
         [](auto& c) { c.Edit("Resources/Levels/Chapter2.json", [](sk::Json& j) { j["Levels"].push_back("Levels/Level01_Rain"); }); },
         "Resources/Level Setting.json: /Chapters/1: level \"Levels/Level01_Rain\" is listed twice"},
        // Second in the list, wherever the table's chapters end.
        {"chapter listed twice",
         [](auto& c) { c.Edit("Resources/Level Setting.json", [](sk::Json& j) { j["Chapters"].push_back("Levels/Chapter1"); }); },
         "Resources/Level Setting.json: /Chapters/" + std::to_string(ChapterCount()) + ": chapter \"Levels/Chapter1\" is listed twice"},
        {"level without its scene",
         [](auto& c) { c.Edit("Resources/Levels/Level04_Garden.json", [](sk::Json& j) { j["ForceSceneName"] = "Nowhere"; }); },
         "level \"Levels/Level04_Garden\" plays the scene \"Nowhere\", which has no file"},
        {"coins beyond a whole number", [](auto& c) { c.Edit("Resources/Levels/Level01_Rain.json", [](sk::Json& j) { j["Money"] = 3e9; }); },
         "Resources/Levels/Level01_Rain.json: /Money: number 3000000000.0 out of range (-2147483648 to 2147483647)"},
        {"negative coins", [](auto& c) { c.Edit("Resources/Levels/Level01_Rain.json", [](sk::Json& j) { j["Money"] = -100; }); },
         "Resources/Levels/Level01_Rain.json: /Money: Money -100 out of range (0 to 2147483647)"},
        {"game mode that does not exist", [](auto& c) { c.Edit("Resources/Levels/Level01_Rain.json", [](sk::Json& j) { j["Mode"] = 0; }); },
         "Resources/Levels/Level01_Rain.json: /Mode: Mode 0 out of range (1 to 15)"},
        {"dialogue node that outputs to itself",
         [](auto& c) { c.Edit("Scenes/Level01_Rain.json", [](sk::Json& j) { StageTreeOf(j)["nodes"][0]["outputs"] = {"say1"}; }); },
         "Scenes/Level01_Rain.json: /objects/" + std::to_string(ManagerIndex()) +
             "/children/0/components/0/tree/nodes/0/outputs/0: node \"say1\" outputs to itself"},
        {"dialogue node that jumps to itself",
         [](auto& c) {
             // The new node goes to the end, and the expected text names it as nodes/6, so it
             // relies on the first level's tree having six nodes as authored. Adding or removing a
             // node in that scene means changing the number.
             c.Edit("Scenes/Level01_Rain.json", [](sk::Json& j) {
                 StageTreeOf(j)["nodes"].push_back({{"id", "loop"}, {"type", "JumpNode"}, {"target", "loop"}});
             });
         },
         "/tree/nodes/6/target: node \"loop\" jumps to itself"},
        {"level without a stage tree",
         [](auto& c) { c.Edit("Scenes/Level01_Rain.json", [](sk::Json& j) { ManagerOf(j)["Trees"] = sk::Json::array(); }); },
         "Scenes/Level01_Rain.json: GameManager on \"GameManager\": Trees lists no stage tree"},
        {"empty stage tree slot",
         [](auto& c) { c.Edit("Scenes/Level01_Rain.json", [](sk::Json& j) { ManagerOf(j)["Trees"].push_back(nullptr); }); },
         "GameManager on \"GameManager\": Trees/1: no stage tree"},
        {"more stage trees than a level plays",
         [](auto& c) {
             // One more than the 100 trees a level may play. The entries are copies of one
             // reference, so the count alone can be tested without authoring more trees.
             c.Edit("Scenes/Level01_Rain.json", [](sk::Json& j) { ManagerOf(j)["Trees"] = std::vector<sk::Json>(101, {{"ref", 1001}}); });
         },
         "Trees lists 101 stage trees; a level plays at most 100"},
        // A million of them stalled the level start; past the bound none is even read.
        {"a hundred thousand stage tree references",
         [](auto& c) {
             // Beyond 65536 elements the general limit on arrays is what gets reported, not the
             // limit of 100 trees that the entry above meets.
             c.Edit("Scenes/Level01_Rain.json", [](sk::Json& j) { ManagerOf(j)["Trees"] = std::vector<sk::Json>(100000, {{"ref", 1001}}); });
         },
         "components/0/Trees: an array of 100000 elements; content arrays hold at most 65536"},
        {"objects nested 30000 deep", [](auto& c) { c.Write("Scenes/GameScene.json", SceneNestedDeep(30000)); },
         "Scenes/GameScene.json: objects/0/children/0/children/0/.../children/0/children/0/children/0: arrays and objects "
         "nest deeper than 2100 levels"},
        {"objects nested 1001 deep", [](auto& c) { c.Write("Scenes/GameScene.json", SceneNestedDeep(1001)); },
         "Scenes/GameScene.json: /objects/0: objects nest at most 1000 deep; the one at "
         "children/0/children/0/children/0/.../children/0/children/0/children/0 is deeper"},
    };
    return damages;
}

// Runs the checker on the copy and returns its errors. The steps are in a fixed order: the path is
// set before the scene list is reloaded, so that the list comes from the copy, and the same pair
// is repeated at the end for the authored assets.
std::vector<std::string> CheckCopy(const DamagedCopy& copy) {
    sk::Application::SetAssetsPath(copy.root());
    sk::SceneManager::ReloadSceneList();
    // The checker's log output is muted for the run, since errors are expected here; the earlier
    // setting is kept and put back instead of simply switching output on.
    const bool wasOn = sk::Log::OutputEnabled();
    sk::Log::SetOutputEnabled(false);
    auto report = sk::ContentChecker::Run();
    sk::Log::SetOutputEnabled(wasOn);
    // Clears what the run left behind before the path changes back, so that the next copy or
    // another test does not meet objects or assets of this one.
    sk::World::Reset();
    sk::Resources::ClearCache();
    sk::Application::SetAssetsPath(SK_ASSETS_DIR);
    sk::SceneManager::ReloadSceneList();
    return report.errors;
}

// Matches a part of an error line, so an entry can leave out the start of a long message or path.
bool Reports(const std::vector<std::string>& errors, const std::string& text) {
    for (auto& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// Each damage is reported by the checker, with the file and the place, without a crash or a stall.
TEST(DamagedContent, TheCheckerReportsEachDamage) {
    // Other errors beside the expected one are allowed, since one damage can have several
    // consequences. The checks do not stop the loop, so a single run shows each damage that goes
    // unreported.
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        DamagedCopy copy;
        damage.apply(copy);
        auto errors = CheckCopy(copy);
        EXPECT_TRUE(Reports(errors, damage.reported)) << testing::PrintToString(errors);
    }
}

// Compares with an empty list, not just its size, so a failure prints the errors that were found.
TEST(DamagedContent, AnUndamagedCopyPasses) {
    DamagedCopy copy;
    EXPECT_EQ(CheckCopy(copy), std::vector<std::string>{});
}

// The game refuses to start on damaged content: exit code 1 and one line that names the problem.
TEST(DamagedContent, TheGameRefusesToStartOnThem) {
    // These must be names from Damages(), spelled exactly alike.
    const char* cases[] = {"UI root missing", "scene list lists nothing", "negative coins", "objects nested 30000 deep",
                           "dialogue node that outputs to itself"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        const Damage* damage = nullptr;
        for (auto& d : Damages())
            if (std::string(d.name) == name) damage = &d;
        // Stops the test on a name that is not in the table; the pointer is used right below.
        ASSERT_TRUE(damage);
        DamagedCopy copy;
        damage->apply(copy);
        sk::test::TempDir data;
        // Both ways of running have to refuse. They share the copy and the data folder, so the
        // second start also sees whatever the first one left in that folder.
        for (const char* mode : {"--headless --frames 5", "--headless --autoplay"}) {
            auto r = sk::test::RunGame(std::string(mode) + " --assets '" + copy.root().string() + "' --data-dir '" +
                                       data.path().string() + "'");
            EXPECT_EQ(r.code, 1) << r.out;
            // Searching backwards from position 0 can only match at position 0, so this asks
            // whether the output begins with the text.
            EXPECT_EQ(r.out.rfind("storyknots: cannot start, the content is damaged: ", 0), 0u) << r.out;
            EXPECT_NE(r.out.find(damage->reported), std::string::npos) << r.out;
            // The first line break must also be the last character. Empty output would satisfy
            // this line alone, because both sides would then be the largest size value, but the
            // check of the beginning rules that out.
            EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;  // one line
        }
    }
}

// The counterpart to the refusals: the same options and the same kind of copy, without damage,
// must run to the end and exit with 0.
TEST(DamagedContent, TheGameStartsOnSoundContent) {
    DamagedCopy copy;
    sk::test::TempDir data;
    auto r = sk::test::RunGame("--headless --frames 5 --assets '" + copy.root().string() + "' --data-dir '" +
                               data.path().string() + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("ran 5 frames"), std::string::npos) << r.out;
}

}  // namespace
