#include "engine/app/AppRunner.h"

#include <cstdio>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayback.h"
#include "engine/native/NativeMessageDelivery.h"
#include "engine/native/NativePlatform.h"

namespace sk {

void AppRunner::InstallFrameHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(Engine::Hook::Input, [] {
        InputPlayback::Step();
        Input::BeginFrame();
        AudioMixer::Tick(Time::unscaledDeltaTime());
    });
    NativeMessageDelivery::Install();
}

int AppRunner::Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    RunOptions options;
    std::string error;
    if (!RunOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "storyknots: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(RunOptions::HelpText().c_str(), stdout);
        return 0;
    }
    return Run(options);
}

int AppRunner::Run(const RunOptions& options) {
    if (options.assets) Application::SetAssetsPath(*options.assets);
    if (options.dataDir) Application::SetDataDir(*options.dataDir);
    if (options.language) Application::SetSystemLanguage(*options.language);
    if (options.verbose) {
        // The game switches the console log off at start-up; this keeps a copy on stderr.
        Log::Subscribe([](LogKind kind, const std::string& message, const std::string& stack) {
            if (Log::OutputEnabled()) return;
            std::fprintf(stderr, "[%s] %s\n", LogKindName(kind), message.c_str());
            if (kind == LogKind::Exception && !stack.empty()) std::fprintf(stderr, "%s\n", stack.c_str());
        });
    }

    if (options.checkContent) {
        auto report = ContentChecker::Run();
        for (auto& e : report.errors) std::fprintf(stdout, "%s\n", e.c_str());
        std::fprintf(stdout, "content: %d scenes, %d templates, %d settings assets, %zu problems\n", report.scenes,
                     report.templates, report.assets, report.errors.size());
        return report.errors.empty() ? 0 : 1;
    }

    if (!options.headless)
        std::fprintf(stderr, "storyknots: there is no window yet; running headless\n");

    if (options.inputScript) {
        std::string why;
        auto script = InputScript::Load(*options.inputScript, why);
        if (!script) {
            std::fprintf(stderr, "storyknots: %s\n", why.c_str());
            return 2;
        }
        InputPlayback::Start(std::move(*script));
    }

    NativePlatform::InstallDesktopDefaults(options.native);
    AudioDevice::Open(AudioDevice::HeadlessDriver());
    InstallFrameHooks();
    Time::setTargetFrameRate(60);

    std::string first = SceneManager::SceneNameAt(0);
    if (first.empty() || !SceneManager::LoadNow(first)) {
        std::fprintf(stderr, "storyknots: the first scene of the scene list could not be loaded\n");
        Prefs::Close();
        return 1;
    }

    const int frames = options.frames >= 0 ? options.frames : kHeadlessDemoFrames;
    int ran = 0;
    for (; ran < frames && !Application::isQuitting(); ++ran) Engine::Frame(1.f / 60.f);

    std::fprintf(stdout, "storyknots: ran %d frames (%.2f s of game time)\n", ran, Time::time());
    Engine::Shutdown();
    World::Reset();
    Prefs::Close();
    AudioDevice::Close();
    return 0;
}

}  // namespace sk
