#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/LanguageId.h"

namespace sk {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// What the game asks of the device and the process: language, folders, quitting, focus.
class Application {
public:
    // From LC_ALL, LC_MESSAGES or LANG on first use, unless set (the --language option).
    static LanguageId systemLanguage();
    static void SetSystemLanguage(LanguageId id);

    // Persistent data: $XDG_DATA_HOME/storyknots; caches: $XDG_CACHE_HOME/storyknots.
    // SetDataDir puts both under one folder (tests, --data-dir). Folders are created on first use.
    static std::filesystem::path persistentDataPath();
    static std::filesystem::path temporaryCachePath();
    static void SetDataDir(const std::filesystem::path& dir);

    // Authored content: STORYKNOTS_ASSETS, else the source tree's assets folder.
    static std::filesystem::path assetsPath();
    static void SetAssetsPath(const std::filesystem::path& dir);
    static std::filesystem::path streamingAssetsPath() { return assetsPath() / "StreamingAssets"; }
    static std::filesystem::path resourcesPath() { return assetsPath() / "Resources"; }
    static std::filesystem::path scenesPath() { return assetsPath() / "Scenes"; }

    static std::string productName() { return "Storyknots"; }
    static std::string version() { return "1.0.0"; }

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool isQuitting() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }

    static bool isFocused() { return focused_; }
    // Raised by the frame loop between frames; components also get their focus and pause callbacks.
    static inline Event<bool> focusChanged;
    static inline Event<bool> pauseChanged;
    static void SetFocused(bool focused) { focused_ = focused; }

    // A desktop is taken to be online; tests and the stand-ins may say otherwise.
    static NetworkReachability internetReachability() { return reachability_; }
    static void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

private:
    static inline NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline bool quitRequested_ = false;
    static inline bool focused_ = true;
};

}  // namespace sk
