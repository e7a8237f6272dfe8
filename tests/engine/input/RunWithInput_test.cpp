/*
 * Starts the whole game headless with --input and judges it from outside, by exit code and printed
 * text. A script that cannot be read or parsed ends the run with code 2 before any frames are
 * reported, while a tap on a named object can fail only once its frame is played.
 */
#include <gtest/gtest.h>

#include "support/RunGame.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "support/TempDir.h"

namespace {

using sk::test::RunGame;
using sk::test::RunResult;

TEST(RunWithInput, AScriptIsPlayedAndABadOneIsRefusedClearly) {
    sk::test::TempDir dir;
    // The press at frame 5 is released at frame 6, so ten frames are enough to play the whole
    // script.
    std::ofstream(dir / "ok.json") << R"({"events": [{"frame": 2, "type": "tap", "x": 360, "y": 640},
                                                     {"frame": 5, "type": "press", "key": "Alpha1"}]})";
    std::ofstream(dir / "bad.json") << R"({"events": [{"frame": 2, "type": "tap", "x": 360}]})";
    std::string data = " --data-dir " + (dir / "data").string();

    RunResult ok = RunGame("--headless --frames 10 --input " + (dir / "ok.json").string() + data);
    EXPECT_EQ(ok.code, 0) << ok.out;
    EXPECT_NE(ok.out.find("ran 10 frames"), std::string::npos) << ok.out;

    RunResult bad = RunGame("--headless --frames 10 --input " + (dir / "bad.json").string() + data);
    EXPECT_EQ(bad.code, 2) << bad.out;
    EXPECT_NE(bad.out.find("events[0] (\"tap\"): needs \"y\""), std::string::npos) << bad.out;
    // The missing "ran " summary shows that the script was refused instead of being skipped.
    EXPECT_EQ(bad.out.find("ran "), std::string::npos) << bad.out;

    RunResult missing = RunGame("--headless --input " + (dir / "nope.json").string() + data);
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.out.find("nope.json: cannot be read"), std::string::npos) << missing.out;

    // --input has to stay the last argument here, as anything after it could be taken for its
    // value.
    RunResult noValue = RunGame("--headless --input");
    EXPECT_EQ(noValue.code, 2);
    EXPECT_NE(noValue.out.find("--input needs a value"), std::string::npos) << noValue.out;
}

TEST(RunWithInput, ATapOnAnObjectNotOnScreenFailsTheRunNamingIt) {
    sk::test::TempDir dir;
    std::ofstream(dir / "by_name.json") << R"({"events": [{"frame": 3, "type": "tap", "object": "Btn_Nowhere"}]})";
    // Frames count from 0, so the limit must stay above 3 or the tap would not be reached and the
    // lookup would not happen.
    RunResult run = RunGame("--headless --frames 10 --input " + (dir / "by_name.json").string() + " --data-dir " +
                            (dir / "data").string());
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find("input script: events[0] (\"tap\" at frame 3): no active object \"Btn_Nowhere\" on screen"),
              std::string::npos)
        << run.out;
}

}  // namespace
