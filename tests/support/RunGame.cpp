/*
 * Runs the game through a shell, collects its output until the pipe closes and turns the wait
 * status into an exit code.
 */
#include "support/RunGame.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace sk::test {

RunResult RunGame(const std::string& args, const std::string& env, int timeLimitSeconds) {
    // With a limit of 10 this gives "timeout -k 5 10 ": asked to end after 10 seconds, killed 5
    // seconds later if it is still there.
    const std::string limit = timeLimitSeconds > 0 ? "timeout -k 5 " + std::to_string(timeLimitSeconds) + " " : "";
    const std::string cmd = env + " " + limit + SK_GAME_EXE + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace sk::test
