#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/input/InputScript.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace sk::test {
namespace {

// A run that hangs is ended after a minute, so a script that blocks the game fails here.
RunResult RunGuarded(const std::string& args) { return RunGame(args, "", 60); }

std::string Drags(int count, int steps) {
    std::string events;
    for (int i = 0; i < count; ++i)
        events += std::string(i ? ", " : "") + R"({"frame": 0, "type": "drag", "from": [0, 0], "to": [700, 1200], "steps": )" +
                  std::to_string(steps) + "}";
    return R"({"events": [)" + events + "]}";
}

// What a damaged or hostile script can cost is bounded: each of these stops the run before its first
// frame with one line naming the file and the limit, and exit code 2.
TEST(InputScriptLimits, ScriptsPastTheLimitsOrNotRegularFilesAreRefusedAtOnce) {
    TempDir dir;
    std::ofstream(dir / "huge-drag.json") << Drags(1, 1000000);
    std::ofstream(dir / "many-drags.json") << Drags(3, 40000);  // 80,004 events, then 40,002 more
    {
        std::ofstream big(dir / "big.json");
        big << R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 1}]})";
        big << std::string(InputScript::kMaxFileBytes, ' ');
    }
    std::filesystem::create_directories(dir / "folder.json");
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);

    const std::pair<std::string, std::string> cases[] = {
        {(dir / "huge-drag.json").string(), "events[0] (\"drag\"): expands the script past 100000 events"},
        {(dir / "many-drags.json").string(), "events[2] (\"drag\"): expands the script past 100000 events"},
        {(dir / "big.json").string(), "is larger than 4 MB"},
        {"/dev/zero", "is not a regular file (a device)"},
        {(dir / "pipe.json").string(), "is not a regular file (a pipe)"},  // nobody writes to it
        {(dir / "folder.json").string(), "is not a regular file (a folder)"},
    };
    for (const auto& [file, says] : cases) {
        RunResult r = RunGuarded("--headless --frames 3 --data-dir " + (dir / "data").string() + " --input " + file);
        EXPECT_EQ(r.code, 2) << file << "\n" << r.out;
        EXPECT_NE(r.out.find("storyknots: input script " + file + ": " + says), std::string::npos) << file << "\n" << r.out;
        EXPECT_EQ(r.out.find("ran "), std::string::npos) << file << "\n" << r.out;
    }
}

// Up to the limits a script is played as written.
TEST(InputScriptLimits, ScriptsAtTheLimitsAreRead) {
    TempDir dir;
    const int steps = static_cast<int>(InputScript::kMaxEvents) - 2;  // down, the moves, up
    std::string text = Drags(1, steps);
    text += std::string(InputScript::kMaxFileBytes - text.size(), '\n');
    std::ofstream(dir / "full.json") << text;
    std::string error;
    auto script = InputScript::Load(dir / "full.json", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), InputScript::kMaxEvents);
    EXPECT_EQ(script->lastFrame(), steps + 1);

    std::ofstream(dir / "over.json") << text + " ";  // a byte past the limit
    EXPECT_FALSE(InputScript::Load(dir / "over.json", error));
    EXPECT_NE(error.find("is larger than 4 MB"), std::string::npos) << error;
    EXPECT_FALSE(InputScript::Parse(Json::parse(Drags(1, steps + 1)), error));
    EXPECT_NE(error.find("events[0] (\"drag\"): expands the script past 100000 events"), std::string::npos) << error;
}

}  // namespace
}  // namespace sk::test
