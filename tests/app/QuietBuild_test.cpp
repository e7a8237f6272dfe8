/*
 * Checks the quiet-build script on a tiny CMake project with one target that compiles and one that
 * can't. The project is configured once, then the script builds each target through Shell, and the
 * exit code and output are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "support/TempDir.h"

namespace {

struct ShellRun {
    // Stays -1 if the pipe can't be opened and becomes -1 if the shell is ended by a signal, so
    // neither looks like success.
    int code = -1;
    std::string out;
};

// Standard error is merged into out, so compiler messages are caught on either stream. The pipe is
// read to its end before pclose, which then gives the exit status.
ShellRun Shell(const std::string& command) {
    ShellRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Counts line ends, so a last line without one isn't included.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// scripts/run builds through this: a player sees one line while the game builds, and the whole log
// only when something went wrong.
TEST(QuietBuild, ShowsOneLineForABuildThatWorksAndTheWholeLogForOneThatFails) {
    sk::test::TempDir dir;
    const auto src = dir.path() / "src";
    std::filesystem::create_directories(src);
    std::ofstream(src / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.16)\nproject(q C)\n"
                                              "add_executable(good good.c)\nadd_executable(bad bad.c)\n";
    std::ofstream(src / "good.c") << "int main(void) { return 0; }\n";
    std::ofstream(src / "bad.c") << "int main(void) { return no_such_thing; }\n";
    const std::string build = (dir.path() / "build").string();
    ASSERT_EQ(Shell("cmake -S '" + src.string() + "' -B '" + build + "' -G Ninja >/dev/null").code, 0);
    const std::string script = std::string(SK_TESTS_DIR) + "/../scripts/quiet-build '" + build + "' ";

    ShellRun good = Shell(script + "good 'the good one' </dev/null");
    EXPECT_EQ(good.code, 0) << good.out;
    // An exact match, so even one extra line from the build tool fails.
    EXPECT_EQ(good.out, "building the good one\n");

    ShellRun bad = Shell(script + "bad </dev/null");
    EXPECT_NE(bad.code, 0) << bad.out;
    EXPECT_NE(bad.out.find("no_such_thing"), std::string::npos) << "the compiler's message is shown";
    EXPECT_NE(bad.out.find("the build of bad failed"), std::string::npos) << bad.out;
    // Makes sure that the log itself came through, not just the line saying that the build failed.
    EXPECT_GT(Lines(bad.out), 3);
}

}  // namespace
