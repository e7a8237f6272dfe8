#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/autoplay/LevelAutoplay.h"
#include "support/GameWorld.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace sk::test {
namespace {

// A returning player at the last level: the autoplay goes through the launch, the menu, a lost and a
// won play of that level (the coins fly to the coin bar) and the menu again. Short enough to draw
// every frame twice under the sanitizers.
class RepeatableRuns : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        LevelSetting::ResetForTests();
        LevelSetting* table = LevelSetting::Instance();
        ASSERT_TRUE(table);
        const auto levels = table->Levels();
        ASSERT_FALSE(levels.empty());
        const LevelConfig& last = *levels.back();
        plays_ = std::filesystem::exists(LevelAutoplay::ScriptPath(last, "lose")) ? 2 : 1;
        Prefs::SetInt("_FirstPlay_", 1);
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, static_cast<int>(levels.size()) - 1);
        Prefs::Save();
        Prefs::Close();
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameWorld::TearDown();
    }

    // One run: its own copy of the saved progress, and its own screenshot folder when asked.
    struct Run {
        TempDir data, out;
        std::string args;
    };
    std::unique_ptr<Run> MakeRun(const std::string& options, bool screenshots) {
        auto run = std::make_unique<Run>();
        std::filesystem::copy(data_.path(), run->data.path(), std::filesystem::copy_options::recursive);
        run->args = "--headless --autoplay --language English " + options + " --data-dir '" +
                    run->data.path().string() + "'";
        // Every frame is drawn anyway; keeping every 30th catches the coins flying while a window pays.
        if (screenshots) run->args += " --screenshot-every 30 --out '" + run->out.path().string() + "'";
        return run;
    }
    // Side by side: each run is a process of its own.
    static std::vector<RunResult> RunTogether(const std::vector<std::unique_ptr<Run>>& runs) {
        std::vector<std::future<RunResult>> started;
        for (auto& run : runs) started.push_back(std::async(std::launch::async, [args = run->args] { return RunGame(args); }));
        std::vector<RunResult> results;
        for (auto& f : started) results.push_back(f.get());
        return results;
    }
    std::string AllPlaysEnded() const {
        const std::string n = std::to_string(plays_);
        return "autoplay: " + n + " of " + n + " plays ended as their scripts say";
    }

    int plays_ = 0;
};

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(RepeatableRuns, TwoAutoplaysDrawTheSamePictures) {
    std::vector<std::unique_ptr<Run>> runs;
    runs.push_back(MakeRun("", true));
    runs.push_back(MakeRun("", true));
    const auto results = RunTogether(runs);
    for (auto& r : results) {
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(AllPlaysEnded()), std::string::npos) << r.out;
    }
    EXPECT_EQ(results[0].out, results[1].out);

    const auto names = FileNames(runs[0]->out.path());
    EXPECT_EQ(FileNames(runs[1]->out.path()), names);
    // The launch, the menu and two plays: many pictures, among them the coins in flight.
    EXPECT_GE(names.size(), 10u);
    std::vector<std::string> differing;
    for (const std::string& name : names)
        if (Bytes(runs[0]->out / name) != Bytes(runs[1]->out / name)) differing.push_back(name);
    EXPECT_EQ(differing, std::vector<std::string>{}) << "of " << names.size() << " pictures";
}

TEST_F(RepeatableRuns, OtherSeedsPlayTheGameAsWell) {
    std::vector<std::unique_ptr<Run>> runs;
    runs.push_back(MakeRun("--seed 7", false));
    runs.push_back(MakeRun("--seed 4294967295", false));
    const auto results = RunTogether(runs);
    for (auto& r : results) {
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(AllPlaysEnded()), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace sk::test
