/*
 * Starts the program from its command line, runs frames and shuts down again. Main parses the
 * options and Run applies them in a fixed order: folders and checks that can refuse the run, then
 * devices and hooks, then the first scene and the frame loop. Frames come either from a fixed-step
 * headless loop or from RunWindow, which follows the real clock. Once the devices are open, every
 * exit goes through one shutdown routine that also passes on the exit code.
 */
#include "engine/app/AppRunner.h"

#include "engine/app/LeakCheck.h"

#include <SDL.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/app/FrameCapture.h"
#include "engine/app/SdlEventPump.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayback.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/native/NativeMessageDelivery.h"
#include "engine/native/NativePlatform.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServiceConfig.h"
#include "engine/render/RenderSystem.h"

namespace sk {

void AppRunner::InstallFrameHooks() {
    // Hooks are added to the engine's list, so a second call would otherwise run each of them
    // twice per frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(Engine::Hook::Input, [] {
        InputPlayback::Step();
        Input::BeginFrame();
        // Uses unscaled time, so the mixer does not follow the game's time scale.
        AudioMixer::Tick(Time::unscaledDeltaTime());
    });
    NativeMessageDelivery::Install();
    // Answers that arrived since the last frame are there for this frame's sequences.
    Engine::AddHook(Engine::Hook::NativeMessages, [] { HttpClient::Progress(); });
    // Pointer events on world objects go to the one drawn in front.
    Physics2DRaycaster::SetSortingSource([](const SceneObject& object, int& layerValue, int& order) {
        auto* r = object.GetComponent<Renderer>();
        // Without a Renderer there is no drawing order to report, and both outputs stay untouched.
        if (!r) return false;
        layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
        order = r->sortingOrder;
        return true;
    });
}

// Starts the renderer with the log muted and listens for its errors, so the caller can print one
// line with the cause. The previous log setting is restored whether or not the start succeeds.
bool AppRunner::StartDrawing(bool window, std::string& why) {
    // Mesa's own warnings would bury the one line that says what is missing.
    setenv("EGL_LOG_LEVEL", "fatal", 0);
    GraphicsDeviceOptions options;
    options.backend = window ? GraphicsBackend::Window : GraphicsBackend::Headless;
    options.width = Screen::kReferenceWidth;
    options.height = Screen::kReferenceHeight;
    std::string first;
    const bool wasOn = Log::OutputEnabled();
    Log::SetOutputEnabled(false);
    EventToken token = Log::Subscribe([&first](LogKind kind, const std::string& message, const std::string&) {
        // Only the first message at Error level or above is kept.
        if (kind >= LogKind::Error && first.empty()) first = message;
    });
    const bool ok = RenderSystem::Start(options);
    // The subscriber refers to the local `first`, so it must be gone before this function returns.
    Log::Unsubscribe(token);
    Log::SetOutputEnabled(wasOn);
    if (ok) return true;
    const std::string prefix = "GraphicsDevice: ";
    if (first.compare(0, prefix.size(), prefix) == 0) first.erase(0, prefix.size());
    why = first.empty() ? std::string("no graphics device") : first;
    if (window) why += "; --headless runs without one";
    return false;
}

namespace {

// A new file made, written and removed in `folder` (made first when missing); false with why not.
bool CanWriteIn(const std::filesystem::path& folder, std::string& why) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        why = folder.string() + " is a file, not a folder";
        return false;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        why = folder.string() + " cannot be made (" + ec.message() + ")";
        return false;
    }
    // mkstemp needs the six X at the end and replaces them in place, so `probe` then holds the
    // real name for unlink.
    std::string probe = (folder / ".storyknots-write-test-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        why = folder.string() + " cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    const bool wrote = write(fd, "x", 1) == 1;
    // Saved at once, because close and unlink may overwrite errno.
    const int writeError = errno;
    // Some file systems report a failed write only on close, so its result counts too.
    const bool closed = close(fd) == 0;
    const int closeError = errno;
    unlink(probe.c_str());
    if (!wrote || !closed) {
        why = folder.string() + " cannot be written (" + std::strerror(!wrote ? writeError : closeError) + ")";
        return false;
    }
    return true;
}

}  // namespace

// Tests the folder itself before handing it to Application, then the data and cache folders that
// Application derives. On failure `why` names the folder at fault.
bool AppRunner::PrepareDataDir(const std::filesystem::path& dir, std::string& why) {
    if (!CanWriteIn(dir, why)) return false;
    Application::SetDataDir(dir);
    // Made by Application (which logs what fails); muted here so that the refusal is one line.
    const bool wasOn = Log::OutputEnabled();
    Log::SetOutputEnabled(false);
    const std::filesystem::path data = Application::persistentDataPath();
    const std::filesystem::path cache = Application::temporaryCachePath();
    Log::SetOutputEnabled(wasOn);
    return CanWriteIn(data, why) && CanWriteIn(cache, why);
}

// Runs until the frame count is reached, the game quits, a capture fails or the window is closed,
// and returns the number of frames run. A count of -1 is never reached, so it means no limit.
int AppRunner::RunWindow(int frames, FrameCapture& capture) {
    GraphicsDevice* device = RenderSystem::device();
    SdlEventPump::Reset();
    float dpi = 0.f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(device->window()), &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last;
    int ran = 0;
    for (; ran != frames && !Application::isQuitting() && !capture.failed(); ++ran) {
        if (!SdlEventPump::Pump(device->window())) {
            Application::Quit();  // the window was closed
            break;
        }
        const auto now = Clock::now();
        // The first frame, and one after a stall, count as one frame at the target rate.
        float delta = std::chrono::duration<float>(now - last).count();
        // Read each frame, so a rate the game changes takes effect at once; zero or less falls
        // back to 60.
        const int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        // At a rate of 60, a pause of 0.4 s is passed on as about 0.0167 s, so the game does not
        // leap ahead.
        if (ran == 0 || delta > 0.25f) delta = 1.f / static_cast<float>(rate);
        last = now;
        // Captures count frames from 1, while `ran` starts at 0.
        capture.Arm(ran + 1);
        Engine::Frame(delta);
        // Swapping waits for the display's refresh when it can; this keeps the rate where it cannot.
        deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const auto after = Clock::now();
        // A late frame moves the deadline to now; otherwise the loop would rush through frames to
        // catch up.
        if (deadline > after) std::this_thread::sleep_until(deadline);
        else deadline = after;
    }
    return ran;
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

// Exit codes: 0 for success, 1 for content problems, a first scene that does not load or a failed
// capture, 2 for options that cannot be honoured or a failed input script, 3 when drawing cannot
// start. Autoplay supplies its own code.
int AppRunner::Run(const RunOptions& options) {
    if (options.assets) Application::SetAssetsPath(*options.assets);
    if (options.dataDir) {
        // Refused before anything runs: a game that cannot save must not be played as if it could.
        std::string why;
        if (!PrepareDataDir(*options.dataDir, why)) {
            std::fprintf(stderr, "storyknots: --data-dir: %s; the game could save nothing there\n", why.c_str());
            return 2;
        }
    }
    if (options.language) Application::SetSystemLanguage(*options.language);
    if (options.verbose) {
        // The game switches the console log off at start-up; this keeps a copy on stderr.
        Log::Subscribe([](LogKind kind, const std::string& message, const std::string& stack) {
            // With the console log on, the message is already shown there, so it is not printed
            // twice.
            if (Log::OutputEnabled()) return;
            std::fprintf(stderr, "[%s] %s\n", LogKindName(kind), message.c_str());
            if (kind == LogKind::Exception && !stack.empty()) std::fprintf(stderr, "%s\n", stack.c_str());
        });
    }

    // Done before any device, window or hook exists, so it can return directly without the
    // shutdown routine.
    if (options.checkContent) {
        auto report = ContentChecker::Run();
        for (auto& e : report.errors) std::fprintf(stdout, "%s\n", e.c_str());
        std::fprintf(stdout, "content: %d scenes, %d templates, %d settings assets, %zu problems\n", report.scenes,
                     report.templates, report.assets, report.errors.size());
        return report.errors.empty() ? 0 : 1;
    }

    std::error_code ec;
    // The comma runs create_directories first and then tests ec, so a folder that already exists
    // is no error.
    if (options.out && (std::filesystem::create_directories(*options.out, ec), ec)) {
        std::fprintf(stderr, "storyknots: cannot make the screenshot folder %s (%s)\n", options.out->c_str(),
                     ec.message().c_str());
        Prefs::Close();
        return 2;
    }

    if (options.inputScript) {
        std::string why;
        auto script = InputScript::Load(*options.inputScript, why);
        if (!script) {
            std::fprintf(stderr, "storyknots: %s\n", why.c_str());
            return 2;
        }
        InputPlayback::Start(std::move(*script));
    }

    if (options.trackingUrl) ServiceConfig::SetBaseUrlOverride(*options.trackingUrl);
    NativePlatform::InstallDesktopDefaults(options.native);
    AudioDevice::Open(AudioDevice::HeadlessDriver());
    InstallFrameHooks();
    Time::setTargetFrameRate(60);
    // Stepped runs repeat exactly; a player in a window gets fresh draws unless a seed is asked for.
    Random::InitState(options.seed.value_or(options.steppedFrames() ? Random::kDefaultSeed : std::random_device{}()));

    // The shared way out from here on; a plain return would skip the teardown. Requests are
    // drained after the engine's shutdown, so those sent while quitting are included, and before
    // the client is reset. The leak check needs the world already reset and runs while the
    // renderer is still up. It is also used when drawing never started, so its calls have to cope
    // with that.
    auto stop = [](int code) {
        Time::SetRealtimeFromSteadyClock(false);
        Engine::Shutdown();
        // What the game sent as it quit gets a moment to arrive.
        HttpClient::Drain(kQuitDrainSeconds);
        HttpClient::Reset();
        World::Reset();
        CheckLeaksBeforeShutdown();
        RenderSystem::Stop();
        Prefs::Close();
        AudioDevice::Close();
        return code;
    };
    if (options.drawing()) {
        std::string why;
        // Without headless mode a window is asked for; headless drawing uses the other backend.
        if (!StartDrawing(!options.headless, why)) {
            std::fprintf(stderr, "storyknots: %s %s\n",
                         options.headless ? "cannot draw headless:" : "cannot open the window:", why.c_str());
            return stop(3);
        }
    }

    if (options.autoplay) {
        // The hook may be empty, so it is tested before the call. Autoplay takes over here, before
        // the first scene is loaded and the real clock is switched on.
        if (!autoplay) {
            std::fprintf(stderr, "storyknots: this build has no autoplay\n");
            return stop(2);
        }
        return stop(autoplay(options));
    }

    // A player's frames take real time (and the device's clock its own); stepped runs stay on the frames.
    if (!options.steppedFrames()) Time::SetRealtimeFromSteadyClock(true);
    std::string first = SceneManager::SceneNameAt(0);
    // An empty name counts as a failed load.
    if (first.empty() || !SceneManager::LoadNow(first)) {
        std::fprintf(stderr, "storyknots: the first scene of the scene list could not be loaded\n");
        return stop(1);
    }

    FrameCapture capture(options);
    // An explicit count wins, including 0, which runs no frame. Headless runs get a limit because
    // they have no window to close; a window runs on until it is closed or the game quits.
    const int frames = options.frames >= 0 ? options.frames : (options.headless ? kHeadlessDemoFrames : -1);
    int ran = 0;
    if (options.headless) {
        for (; ran != frames && !Application::isQuitting() && !capture.failed(); ++ran) {
            capture.Arm(ran + 1);
            // A fixed step, independent of the machine's speed: 120 frames advance the engine by 2
            // seconds however fast they run.
            Engine::Frame(1.f / 60.f);
        }
    } else {
        ran = RunWindow(frames, capture);
    }

    std::string drew;
    if (options.drawing()) {
        drew = ", drew " + std::to_string(RenderSystem::framesDrawn()) + " frames";
        if (capture.written() > 0)
            drew += ", wrote " + std::to_string(capture.written()) + " screenshots to " + options.out->string();
    }
    // Printed before stop, while the engine's clock and frame counter still hold this run's
    // values, and also when the run is about to be reported as failed.
    std::fprintf(stdout, "storyknots: ran %d frames (%.2f s of game time)%s\n", ran, Time::time(), drew.c_str());
    if (capture.failed()) {
        std::fprintf(stderr, "storyknots: %s\n", capture.error().c_str());
        return stop(1);
    }
    // Looked at after the capture, so a failed capture decides the exit code when both went wrong.
    if (!InputPlayback::error().empty()) {
        std::fprintf(stderr, "storyknots: %s\n", InputPlayback::error().c_str());
        return stop(2);
    }
    return stop(0);
}

}  // namespace sk
