#include "engine/app/RunOptions.h"

#include <charconv>

#include "engine/core/Random.h"

namespace sk {

bool RunOptions::Parse(const std::vector<std::string>& args, RunOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            int n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 0) {
                error = "--frames takes a whole number, not \"" + v + "\"";
                return false;
            }
            out.frames = n;
        } else if (a == "--screenshot-every") {
            if (!value(v)) return false;
            int n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 1) {
                error = "--screenshot-every takes a whole number of frames above 0, not \"" + v + "\"";
                return false;
            }
            out.screenshotEvery = n;
        } else if (a == "--out") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--out needs a folder";
                return false;
            }
            out.out = v;
        } else if (a == "--draw") {
            out.draw = true;
        } else if (a == "--language") {
            if (!value(v)) return false;
            auto id = ParseLanguageName(v);
            if (!id) {
                error = "unknown language \"" + v + "\" (use a name such as English, German, ChineseSimplified, Korean)";
                return false;
            }
            out.language = *id;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            // An empty path would quietly put the saves into whatever folder the game was started in.
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            out.assets = v;
        } else if (a == "--input") {
            if (!value(v)) return false;
            out.inputScript = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint32_t n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed takes a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            out.seed = n;
        } else if (a == "--consent") {
            if (!value(v)) return false;
            auto c = DesktopNativeSettings::ParseConsent(v);
            if (!c) {
                error = "--consent takes yes, no or not-initialised, not \"" + v + "\"";
                return false;
            }
            out.native.advertConsent = *c;
        } else if (a == "--check-content") {
            out.checkContent = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    if (out.screenshotEvery > 0 && !out.out) {
        error = "--screenshot-every needs --out DIR for the pictures";
        return false;
    }
    if (out.out && out.screenshotEvery == 0) {
        error = "--out DIR is where --screenshot-every N puts its pictures; give both";
        return false;
    }
    return true;
}

std::string RunOptions::HelpText() {
    return "Usage: storyknots [options]\n"
           "Without --headless the game opens a window (portrait, 720x1280 scaled to fit the screen, resizable)\n"
           "and runs at 60 frames a second until it is closed. With no display or no OpenGL ES 3 driver it\n"
           "stops at once with one line naming what is missing and exit code 3; --headless needs neither\n"
           "unless it is asked to draw.\n"
           "  --headless            run without a window, each frame exactly 1/60 s of game and real time,\n"
           "                        as fast as possible, the same way every time (see --seed); nothing is\n"
           "                        drawn unless --draw or --screenshot-every asks for it\n"
           "  --frames N            stop after N frames (headless default: 600; window: until closed)\n"
           "  --draw                headless: draw every frame offscreen (EGL surfaceless, Mesa)\n"
           "  --screenshot-every N  write every Nth frame as DIR/frame_NNNNNN.png (window or headless)\n"
           "  --out DIR             the folder for --screenshot-every (made when missing)\n"
           "  --language NAME       interface language instead of the system's (English, German, Japanese,\n"
           "                        Korean, Portuguese, ChineseSimplified, ChineseTraditional, ...)\n"
           "  --data-dir DIR        keep saved data and caches in DIR instead of the XDG folders; DIR (made\n"
           "                        when missing) must be writable: it is checked before the first frame,\n"
           "                        and a folder the game could save nothing in stops the run (exit code 2)\n"
           "  --assets DIR          read authored content from DIR\n"
           "  --input FILE          play an input script (pointer and key events by frame; see README)\n"
           "  --seed N              start the random generator from N (0 to 4294967295); --headless and\n"
           "                        --autoplay runs start from " + std::to_string(Random::kDefaultSeed) +
           " unless told, a window from a fresh seed\n"
           "  --consent ANSWER      the desktop device's advert-consent answer: yes, no, not-initialised\n"
           "  --check-content       load every scene, template and settings asset; list what does not resolve\n"
           "  --autoplay            play the game through its screens, every demo level with its stored\n"
           "                        solution scripts, and print what happens (speech, choices, modes, results,\n"
           "                        coins, buttons tapped); exit code 1 when something goes wrong\n"
           "  --verbose             print the game's log lines even after the game switches its log off\n"
           "  --help                this text\n";
}

}  // namespace sk
