#pragma once
#include <string>

namespace sk::test {

// The game executable run with `args` (stderr folded into stdout) and its exit code.
struct RunResult {
    int code = -1;
    std::string out;
};
RunResult RunGame(const std::string& args);

}  // namespace sk::test
