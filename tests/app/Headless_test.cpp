/*
 * Runs the game through RunGame and judges it by its exit code, its output and the preferences it
 * leaves on disk. The tests that read saved data use a temporary directory of their own, so they
 * don't see each other's preferences.
 */
#include <gtest/gtest.h>

#include "support/RunGame.h"

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "engine/core/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

using sk::test::RunGame;
using sk::test::RunResult;

TEST(Headless, RunsTheStartUpAndExitsCleanlyKeepingItsData) {
    // Declared outside the loop because the second run has to find the first one's data:
    // LaunchTimes must read 1 and then 2. The 300 frames at 60 to a second of game time make the
    // 5.00 s.
    sk::test::TempDir data;
    std::string args = "--headless --frames 300 --data-dir " + data.path().string();
    for (int run = 1; run <= 2; ++run) {
        RunResult r = RunGame(args);
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("ran 300 frames (5.00 s of game time)"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("exception"), std::string::npos) << r.out;
        sk::KeyValueStore store(data.path() / "data" / "prefs.sqlite");
        // The fallbacks here differ from the expected values, so a key that was never written
        // fails the test.
        EXPECT_EQ(store.GetInt("LaunchTimes", 0), run);
        EXPECT_EQ(store.GetInt("ABTest", 0), 1);
        EXPECT_EQ(store.GetInt("isFirstRunAfterInstall2", 1), 0);
    }
}

TEST(Headless, NoConsentMarksAnEuUser) {
    sk::test::TempDir data;
    RunResult r = RunGame("--headless --frames 10 --consent no --data-dir " + data.path().string());
    ASSERT_EQ(r.code, 0) << r.out;
    sk::KeyValueStore store(data.path() / "data" / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("GDPR_EUUser", 0), 1);
}

TEST(Headless, BadOptionsAreRefusedClearly) {
    const std::pair<const char*, const char*> cases[] = {
        {"--frames many", "--frames takes a whole number"},
        {"--language Klingon", "unknown language"},
        {"--bogus", "unknown option"},
        {"--consent maybe", "--consent takes"},
    };
    for (auto& [args, says] : cases) {
        RunResult r = RunGame(args);
        // Code 2 sets a refused option apart from --help, which exits with 0.
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
    }
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--check-content"), std::string::npos);
}

TEST(Headless, ContentCheckCommandPasses) {
    RunResult r = RunGame("--check-content");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("0 problems"), std::string::npos) << r.out;
}

}  // namespace
