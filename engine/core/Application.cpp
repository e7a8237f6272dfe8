/*
 * Finds the system language and the program's folders, taking a value set in the process first and
 * environment variables after that. The language is worked out once and kept, while the folders
 * are looked up again on each call.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

namespace sk {
namespace {

std::optional<LanguageId> g_language;
std::optional<std::filesystem::path> g_dataDir;
std::optional<std::filesystem::path> g_assets;

std::filesystem::path XdgDir(const char* var, const char* fallbackUnderHome) {
    // A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_CACHE_HOME,
    // the cache folder is /home/u/.cache/storyknots.
    if (const char* v = std::getenv(var); v && *v) return std::filesystem::path(v) / "storyknots";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / fallbackUnderHome / "storyknots";
}

// An existing folder is no error. When creation fails the path is returned all the same, so
// callers meet the failure on first use.
std::filesystem::path Ensure(std::filesystem::path p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    if (ec) Log::Error("cannot create folder " + p.string() + ": " + ec.message());
    return p;
}

}  // namespace

LanguageId Application::systemLanguage() {
    if (!g_language) {
        // The first non-empty one wins, in the order POSIX gives them.
        const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        std::string locale;
        for (const char* v : vars)
            if (const char* s = std::getenv(v); s && *s) {
                locale = s;
                break;
            }
        g_language = LanguageFromLocale(locale);
    }
    return *g_language;
}

void Application::SetSystemLanguage(LanguageId id) { g_language = id; }

std::filesystem::path Application::persistentDataPath() {
    return Ensure(g_dataDir ? *g_dataDir / "data" : XdgDir("XDG_DATA_HOME", ".local/share"));
}

std::filesystem::path Application::temporaryCachePath() {
    return Ensure(g_dataDir ? *g_dataDir / "cache" : XdgDir("XDG_CACHE_HOME", ".cache"));
}

void Application::SetDataDir(const std::filesystem::path& dir) { g_dataDir = dir; }

std::filesystem::path Application::assetsPath() {
    if (g_assets) return *g_assets;
    if (const char* v = std::getenv("STORYKNOTS_ASSETS"); v && *v) return v;
#ifdef SK_ASSETS_DIR
    return SK_ASSETS_DIR;
#else
    // Relative, so it depends on the working directory.
    return "assets";
#endif
}

void Application::SetAssetsPath(const std::filesystem::path& dir) { g_assets = dir; }

void Application::Quit() { quitRequested_ = true; }

}  // namespace sk
