#pragma once
#include <string>
#include <vector>

namespace sk::test {

// What a level of a later chapter prints with one of its scripts, line for line: each chapter's own
// test file adds its levels here when the program starts, so the whole-game runs expect them too.
struct ChapterScriptLines {
    std::string level;
    std::string script;
    std::vector<std::string> lines;
};

std::vector<ChapterScriptLines>& LaterChapterScriptLines();

}  // namespace sk::test
