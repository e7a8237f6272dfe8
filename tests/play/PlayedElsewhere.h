#pragma once
// The levels of the later chapters are played by their own test files; each registers here which of its
// levels' scripts it plays, so that the check of the whole level table can see every level is covered.
#include <string>
#include <utility>
#include <vector>

namespace sk::test {

// (level scene name, script name) pairs.
inline std::vector<std::pair<std::string, std::string>>& PlayedElsewhere() {
    static std::vector<std::pair<std::string, std::string>> played;
    return played;
}

struct PlayedElsewhereEntry {
    PlayedElsewhereEntry(std::string level, std::string script) {
        PlayedElsewhere().emplace_back(std::move(level), std::move(script));
    }
};

}  // namespace sk::test
