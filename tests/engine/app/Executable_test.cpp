/*
 * Runs the built game as a separate process through RunGame and judges it from outside: by exit
 * code, printed text, files left on disk and the pixels of its screenshots. The fixture writes a
 * tiny asset tree that most runs are pointed at with --assets, and ExpectScene knows the colours
 * that tree must produce. Runs that succeed exit with 0, a refused data folder gives 2 and a
 * missing driver or display gives 3. Changing a message or exit code in the game therefore means
 * changing the texts matched here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace sk {
namespace {

using test::RunGame;
using test::RunResult;

// Counts occurrences, not lines: two matches on one line count as 2. The search moves on by the
// length of the sought text, so matches never overlap and that text must not be empty.
int CountLines(const std::string& text, const std::string& containing) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(containing, at)) != std::string::npos; at += containing.size()) ++n;
    return n;
}

// A one-scene game: a camera over a dark blue background and a 200x200 orange box in the middle.
class ExecutableTest : public ::testing::Test {
protected:
    // The colours written here are the ones ExpectScene compares: #204060 is (32, 64, 96) and
    // #ff8000 is (255, 128, 0). Change both places together.
    void SetUp() override {
        Write("Scenes/SceneList.json", R"({"scenes": ["Demo"]})");
        Write("Scenes/Demo.json", R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
           "components": [{"type": "Camera", "backgroundColor": "#204060"}]},
          {"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "Art/Box"}]}]})");
        Write("Resources/Art/Box.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'><rect width='200' height='200' fill='#ff8000'/></svg>");
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = assets_ / relative;
        // An ofstream does not create folders, so the parents come first. The stream below is a
        // temporary that closes at the end of its statement, so the file is complete before a run
        // reads it.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The paths go into the command unquoted, so the temp folders must have no spaces in their
    // names.
    std::string Common() const {
        return "--assets " + assets_.path().string() + " --data-dir " + data_.path().string();
    }
    // The scene, as a frame of any size shows it.
    static void ExpectScene(const std::filesystem::path& png) {
        auto image = Image::LoadPng(png);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(image) << png;
        const int w = image->width(), h = image->height();
        // The centre lies in the box and the two opposite corners in the background. The points
        // are taken from the image's own size, so the same check serves headless frames and window
        // frames.
        EXPECT_EQ(image->GetPixel32(w / 2, h / 2), (Color32{255, 128, 0, 255})) << png;
        EXPECT_EQ(image->GetPixel32(3, 3), (Color32{32, 64, 96, 255})) << png;
        EXPECT_EQ(image->GetPixel32(w - 3, h - 3), (Color32{32, 64, 96, 255})) << png;
    }
    test::TempDir assets_, data_, out_;
};

TEST_F(ExecutableTest, PlainHeadlessRunsDrawNothing) {
    RunResult r = RunGame("--headless --frames 5 " + Common());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("ran 5 frames"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("drew"), std::string::npos) << r.out;
}

TEST_F(ExecutableTest, HeadlessScreenshotsShowTheScene) {
    const auto shots = out_ / "shots";
    // There is no --draw here: asking for screenshots is enough to make a headless run draw. With
    // 6 frames and one shot every 3, frames 3 and 6 are written, numbered from 1 and padded to six
    // digits.
    RunResult r = RunGame("--headless --frames 6 --screenshot-every 3 --out " + shots.string() + " " + Common());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("ran 6 frames (0.10 s of game time), drew 6 frames, wrote 2 screenshots"), std::string::npos)
        << r.out;
    ExpectScene(shots / "frame_000003.png");
    ExpectScene(shots / "frame_000006.png");
    EXPECT_FALSE(std::filesystem::exists(shots / "frame_000001.png"));
    auto image = Image::LoadPng(shots / "frame_000006.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 720);
    EXPECT_EQ(image->height(), 1280);
    // 200 authored pixels at 100 per unit under the default 6.4-unit half height: 200 frame pixels.
    EXPECT_EQ(image->GetPixel32(360 - 99, 640), (Color32{255, 128, 0, 255}));
    // The box's left edge is at 360 - 100 = 260, so column 261 must be orange and column 258
    // background. Staying a pixel or two off the edge keeps edge smoothing out of the check.
    EXPECT_EQ(image->GetPixel32(360 - 102, 640), (Color32{32, 64, 96, 255}));
}

TEST_F(ExecutableTest, MissingDriverOrDisplayIsOneClearLineAndExitCode3) {
    // Each pair is an environment prefix and the arguments. The first names an EGL vendor file
    // that does not exist, so a headless drawing run finds no driver; the second removes the
    // display variables from a run that wants a window.
    const std::pair<std::string, std::string> cases[] = {
        {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/none.json", "--headless --draw"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", ""},
    };
    for (const auto& [env, args] : cases) {
        RunResult r = RunGame(args + " --frames 3 " + Common(), env);
        EXPECT_EQ(r.code, 3) << r.out;
        EXPECT_EQ(CountLines(r.out, "storyknots: cannot"), 1) << r.out;
        EXPECT_EQ(CountLines(r.out, "[Error]"), 0) << r.out;
        // The summary starts with "ran ", so its absence shows that the run stopped before
        // completing any frames.
        EXPECT_EQ(r.out.find("ran "), std::string::npos) << r.out;
    }
}

// The test build checks its own runs for leaks; what the drivers and font libraries keep at exit is
// theirs, so a drawn run of the game with the menu's texts must end clean.
TEST_F(ExecutableTest, ADrawnRunOfTheTestBuildEndsWithoutALeakReport) {
    // No --assets is passed, so this run does not use the fixture's small scene.
    RunResult r = RunGame("--headless --draw --frames 240 --data-dir " + data_.path().string(), "ASAN_OPTIONS=detect_leaks=1");
    // A leak found at exit also makes the sanitizer end the process with a nonzero code, so the
    // code and the text both guard this.
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("LeakSanitizer"), std::string::npos) << r.out;
}

// Saves that could not be written would be lost without a word: such a folder stops the run at once.
TEST_F(ExecutableTest, ADataFolderThatCannotTakeSavesIsRefusedBeforeTheFirstFrame) {
    const auto file = data_ / "afile";
    std::ofstream(file) << "keep";
    // This folder can be written to itself, but its inner "data" is a plain file, so the check has
    // to look one level below the folder it is given.
    std::filesystem::create_directories(data_ / "taken");
    std::ofstream(data_ / "taken" / "data") << "not a folder";
    std::vector<std::pair<std::string, std::string>> cases = {
        {file.string(), "is a file, not a folder"},
        {(file / "saves").string(), "cannot be made"},
        {"/proc", "cannot be written"},
        {"/proc/storyknots", "cannot be made"},
        {(data_ / "taken").string(), "is a file, not a folder"},
        {"", "--data-dir needs a folder"},
    };
    test::TempDir locked;
    if (geteuid() != 0) {  // root writes through permission bits
        std::filesystem::permissions(locked.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cases.emplace_back(locked.path().string(), "cannot be written");
    }
    // A refused run must not create a "data" folder in the working directory either. Its presence
    // is noted first and compared afterwards, so one that was already there does not fail the
    // test.
    const bool cwdHadData = std::filesystem::exists("data");
    for (const auto& [dir, says] : cases) {
        // The single quotes keep the value a single argument whatever it contains.
        RunResult r = RunGame("--headless --frames 3 --assets " + assets_.path().string() + " --data-dir '" + dir + "'");
        EXPECT_EQ(r.code, 2) << dir << "\n" << r.out;
        EXPECT_EQ(CountLines(r.out, "storyknots: "), 1) << dir << "\n" << r.out;
        EXPECT_NE(r.out.find(says), std::string::npos) << dir << "\n" << r.out;
        EXPECT_EQ(r.out.find("[Error]"), std::string::npos) << dir << "\n" << r.out;
        EXPECT_EQ(r.out.find("ran "), std::string::npos) << dir << "\n" << r.out;
    }
    // Gives the owner full rights again before the temp folder is disposed of.
    std::filesystem::permissions(locked.path(), std::filesystem::perms::owner_all);
    std::ifstream in(file);
    // This file was itself offered as a data folder and as a parent of one, and must still hold
    // its text.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    EXPECT_EQ(std::filesystem::exists("data"), cwdHadData);

    // A folder that can take them is made when missing, and the game runs; the trial leaves nothing.
    const auto fresh = data_ / "new" / "saves";
    RunResult ok = RunGame("--headless --frames 3 --assets " + assets_.path().string() + " --data-dir " + fresh.string());
    EXPECT_EQ(ok.code, 0) << ok.out;
    EXPECT_TRUE(std::filesystem::is_directory(fresh / "data")) << ok.out;
    // The walk is recursive because a trial file could be left in the folder itself or in the
    // "data" folder inside it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fresh))
        EXPECT_EQ(entry.path().filename().string().find(".storyknots-write-test"), std::string::npos) << entry.path();
}

TEST_F(ExecutableTest, WindowUnderXvfbDrawsTheSceneAndExitsCleanly) {
    const std::string program = test::XvfbServer::Find();
    if (program.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs the xvfb package)";
    // The server object must live until RunGame returns, since the game connects to its display.
    test::XvfbServer server(program);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not report its display";
    const auto shots = out_ / "window";
    // Unsetting the two variables keeps SDL from choosing Wayland or a forced driver, so the
    // window opens on the X display given. One shot every 30 frames in a 30-frame run gives
    // exactly one file, from the last frame.
    RunResult r = RunGame("--frames 30 --screenshot-every 30 --out " + shots.string() + " " + Common(),
                          "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + server.display());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("drew 30 frames, wrote 1 screenshots"), std::string::npos) << r.out;
    ExpectScene(shots / "frame_000030.png");
}

}  // namespace
}  // namespace sk
