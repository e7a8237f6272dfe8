#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LanguageId.h"
#include "engine/native/DesktopNativeSettings.h"

namespace sk {

// What the command line asks of one run of the game.
struct RunOptions {
    bool headless = false;
    int frames = -1;  // -1: until the game quits (headless: the demo length)
    std::optional<LanguageId> language;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> inputScript;  // --input FILE: played from the first frame
    bool checkContent = false;
    bool verbose = false;
    bool help = false;
    DesktopNativeSettings native;

    // False with `error` set for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& args, RunOptions& out, std::string& error);
    static std::string HelpText();
};

}  // namespace sk
