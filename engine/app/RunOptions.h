#pragma once
#include <cstdint>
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
    bool draw = false;        // headless: draw every frame even without screenshots
    int screenshotEvery = 0;  // 0: none; else a PNG of every Nth frame into `out`
    std::optional<std::filesystem::path> out;
    std::optional<LanguageId> language;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> inputScript;  // --input FILE: played from the first frame
    std::optional<std::uint32_t> seed;  // the random generator's first seed (see steppedFrames)
    bool checkContent = false;
    bool autoplay = false;
    bool verbose = false;
    bool devTools = false;  // the developers' tools the shipped game hides
    bool help = false;
    // --tracking-url: where the analytics and exception reports go instead of the build's addresses.
    std::optional<std::string> trackingUrl;
    DesktopNativeSettings native;
    // The desktop player is in the EU: the advert consent applies and has not been asked yet, unless
    // --consent gives the device's answer.
    bool euPlayer = false;
    bool consentGiven = false;

    // Whether this run draws: always in a window, headless only when asked.
    bool drawing() const { return !headless || draw || screenshotEvery > 0; }
    // Whether every frame is exactly 1/60 s (headless, and the autoplay even in a window): real time
    // then follows the frames and the generator starts from a fixed seed, so the run repeats exactly.
    bool steppedFrames() const { return headless || autoplay; }

    // False with `error` set for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& args, RunOptions& out, std::string& error);
    static std::string HelpText();
};

}  // namespace sk
