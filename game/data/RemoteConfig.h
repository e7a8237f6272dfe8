#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

// The remote configuration: values the native library fetches and leaves in the key-value store, over
// local defaults from a property list of the streaming-assets folder.
class RemoteConfig {
public:
    static inline const std::string localConfigFile = "store/remoteconfig.plist";
    static inline const std::string prefPrefix = "rmtcfg_";
    static inline const std::string remoteConfigInitKey = "rmtcfg_inited";

    static bool IsInited();
    // The stored remote value when not empty, else the default; nothing when neither exists.
    static std::optional<std::string> GetRemoteConfigValue(const std::string& key);
    // 0 when there is no value or it is no number (the latter with a warning).
    static int GetRemoteConfigIntValue(const std::string& key);
    static float GetRemoteConfigFloatValue(const std::string& key);
    // The defaults, read once per process.
    static void ReadLocalConfigInfo();

    static void ResetForTests() { defaultValueDict.reset(); }

private:
    static inline std::unique_ptr<std::map<std::string, std::string>> defaultValueDict;
};
