#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/AppRunner.h"
#include "engine/app/RunOptions.h"
#include "engine/core/Application.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/data/GameSetting.h"

namespace {

// Damaged content would fail somewhere in the middle of a run, often silently: the game starts
// only on content the checker passes, and otherwise says what the first problem is.
bool ContentIsSound(const sk::RunOptions& options) {
    if (options.assets) sk::Application::SetAssetsPath(*options.assets);
    const bool wasOn = sk::Log::OutputEnabled();
    sk::Log::SetOutputEnabled(false);  // the report below is the one line that says it
    const sk::ContentChecker::Report report = sk::ContentChecker::Run();
    sk::Log::SetOutputEnabled(wasOn);
    sk::World::Reset();
    sk::Resources::ClearCache();
    sk::SceneManager::ReloadSceneList();
    if (report.errors.empty()) return true;
    std::string more;
    if (report.errors.size() > 1) more = " (and " + std::to_string(report.errors.size() - 1) + " more)";
    std::fprintf(stderr, "storyknots: cannot start, the content is damaged: %s%s; --check-content lists every problem\n",
                 report.errors.front().c_str(), more.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    sk::AppRunner::autoplay = &SessionAutoplay::Run;
    std::vector<std::string> args(argv + 1, argv + argc);
    sk::RunOptions options;
    std::string error;
    // Bad options, --help and --check-content are answered by the runner itself.
    if (sk::RunOptions::Parse(args, options, error) && !options.help && !options.checkContent &&
        !ContentIsSound(options))
        return 1;
    GameSetting::Test_ShowGMTools = options.devTools;
    return sk::AppRunner::Main(argc, argv);
}
