#pragma once
#include <string>

namespace sk::test {

// The game executable run with `args` (stderr folded into stdout) and its exit code.
struct RunResult {
    int code = -1;
    std::string out;
};
// `env` goes before the command ("DISPLAY=:5", "env -u DISPLAY"). With `timeLimitSeconds`, a run
// that hangs is ended then (exit code 124), so it fails the test instead of stalling the suite.
RunResult RunGame(const std::string& args, const std::string& env = "", int timeLimitSeconds = 0);

}  // namespace sk::test
