#pragma once
#include <string>
#include <vector>

#include "engine/app/RunOptions.h"

namespace sk {

// The executable's life: options, platform set-up, the first scene, the frames, the shutdown.
class AppRunner {
public:
    static int Main(int argc, char** argv);
    static int Run(const RunOptions& options);
    // The per-frame platform steps (input, native messages, audio); tests use them too. Idempotent.
    static void InstallFrameHooks();

    static constexpr int kHeadlessDemoFrames = 600;
};

}  // namespace sk
