#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sk::test {

// What the levels of chapters after the second print with each script, line for line, by (level,
// script): each such chapter's own test file adds its levels here, so the whole-game autoplay test
// knows them too.
inline std::map<std::pair<std::string, std::string>, std::vector<std::string>>& LaterChapterPlays() {
    static std::map<std::pair<std::string, std::string>, std::vector<std::string>> plays;
    return plays;
}

}  // namespace sk::test
