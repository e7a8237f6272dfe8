#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/RunOptions.h"

namespace sk {

class FrameCapture;

// The executable's life: options, platform set-up, the first scene, the frames, the shutdown.
class AppRunner {
public:
    static int Main(int argc, char** argv);
    static int Run(const RunOptions& options);
    // The per-frame platform steps (input, native messages, audio); tests use them too. Idempotent.
    static void InstallFrameHooks();

    static constexpr int kHeadlessDemoFrames = 600;
    // Real seconds the requests still on their way at quit may take.
    static constexpr double kQuitDrainSeconds = 2.0;

    // What --autoplay runs once the platform is up (set by the game); its answer is the exit code.
    // A plain pointer: set from a static registration, it must not wait for dynamic initialisation.
    static inline int (*autoplay)(const RunOptions&) = nullptr;

private:
    // Makes the --data-dir folder and its data and cache folders and proves each can take a new
    // file; false with why not. Tried rather than read from permission bits, which root ignores.
    static bool PrepareDataDir(const std::filesystem::path& dir, std::string& why);
    // The render system in a window or headless; false with what is missing in `why`.
    static bool StartDrawing(bool window, std::string& why);
    // Frames in the window until it closes (or `frames` ran, when not -1), paced to the target rate.
    static int RunWindow(int frames, FrameCapture& capture);
};

}  // namespace sk
