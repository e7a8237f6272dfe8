#pragma once
#include <string>
#include <vector>

namespace sk::test {

// What one level prints with one of its scripts, line for line. The test files of the chapters after
// the second list theirs here (at start-up), so that the run of the whole game through its screens
// knows what every level prints.
struct ScriptLines {
    std::string level;
    std::string script;
    std::vector<std::string> lines;
};

inline std::vector<ScriptLines>& LaterChapterScriptLines() {
    static std::vector<ScriptLines> lines;
    return lines;
}

// For a namespace-scope initialiser: adds the plays and answers true.
template <typename Plays>
bool AddLaterChapterScriptLines(const Plays& plays) {
    for (const auto& p : plays) LaterChapterScriptLines().push_back({p.level, p.script, p.lines});
    return true;
}

}  // namespace sk::test
