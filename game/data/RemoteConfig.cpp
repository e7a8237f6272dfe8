/*
 * Answers configuration lookups from two layers: a prefixed entry in the preferences wins, and the
 * defaults parsed from a property list fill the gaps. The numeric getters go through the text
 * getter and convert its result strictly. The defaults load on the first lookup and stay in one
 * static map, with no locking around it.
 */
#include "game/data/RemoteConfig.h"

#include <charconv>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/NQUtils.h"

bool RemoteConfig::IsInited() { return sk::Prefs::GetInt(remoteConfigInitKey, 0) == 1; }

std::optional<std::string> RemoteConfig::GetRemoteConfigValue(const std::string& key) {
    // Even a failed read leaves a map behind, possibly empty, which is why the lookup below can
    // dereference it without a check.
    if (!defaultValueDict) ReadLocalConfigInfo();
    std::string remote = sk::Prefs::GetString(prefPrefix + key, "");
    // An empty stored string counts as absent, so a remote value cannot blank out a default.
    if (!remote.empty()) {
        sk::Log::Info("RemoteConfig Vela - Remote Value Found : [" + key + ", " + remote + "]");
        return remote;
    }
    if (auto it = defaultValueDict->find(key); it != defaultValueDict->end()) {
        sk::Log::Info("RemoteConfig Vela - Local Value Found : [" + key + ", " + it->second + "]");
        return it->second;
    }
    sk::Log::Info("RemoteConfig Vela - Value Not Found : " + key);
    return std::nullopt;
}

namespace {
template <typename T>
T ParseNumber(const std::string& key, const std::optional<std::string>& text) {
    if (!text) return T{};
    T value{};
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    // The whole text must be consumed: "12abc" stops at 'a' and gives 0, as does "1.5" read as an
    // int. from_chars also rejects leading spaces and a plus sign, and reports numbers out of
    // range through ec.
    if (ec != std::errc() || ptr != end) {
        sk::Log::Warning("RemoteConfig: the value of " + key + " is no number (\"" + *text + "\"); 0 is used");
        return T{};
    }
    return value;
}
}  // namespace

int RemoteConfig::GetRemoteConfigIntValue(const std::string& key) {
    sk::Log::Info("RemoteConfig Vela - Get Remote Config Int Value : " + key);
    return ParseNumber<int>(key, GetRemoteConfigValue(key));
}

float RemoteConfig::GetRemoteConfigFloatValue(const std::string& key) {
    sk::Log::Info("RemoteConfig Vela - Get Remote Config Float Value + " + key);
    return ParseNumber<float>(key, GetRemoteConfigValue(key));
}

void RemoteConfig::ReadLocalConfigInfo() {
    if (defaultValueDict) return;
    // Made first: a damaged file is not read again, and what came before the damage stays.
    defaultValueDict = std::make_unique<std::map<std::string, std::string>>();
    const std::string text = NQUtils::ReadStreamingAssetsFileAllText(localConfigFile);
    if (text.empty()) return;  // the reader has said why
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto root = NQUtils::ParsePlist(bytes, localConfigFile);
    if (!root) return;
    const auto* array = root->get<NQUtils::PlistValue::Array>();
    if (!array) {
        sk::Log::Error("RemoteConfig: " + localConfigFile + " holds a " + root->typeName() + ", not an array of defaults");
        return;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
        // A null entry means the element is no dictionary; it then falls through to the check
        // below with both pointers null.
        const auto* entry = (*array)[i].get<NQUtils::PlistValue::Dict>();
        const std::string* id = nullptr;
        const std::string* value = nullptr;
        if (entry) {
            // The pointers refer to strings inside root, which outlives the loop, and stay null
            // when the value has another type.
            if (auto it = entry->find("ConfigId"); it != entry->end()) id = it->second.get<std::string>();
            if (auto it = entry->find("DefaultValue"); it != entry->end()) value = it->second.get<std::string>();
        }
        if (!id || !value) {
            sk::Log::Error("RemoteConfig: entry " + std::to_string(i) + " of " + localConfigFile +
                           " is not a dictionary with the texts ConfigId and DefaultValue; skipped");
            continue;
        }
        // emplace leaves an existing key untouched, and its false result reveals the duplicate.
        if (!defaultValueDict->emplace(*id, *value).second)
            sk::Log::Error("RemoteConfig: " + localConfigFile + " gives " + *id + " twice; the first is kept");
    }
}

SK_REGISTER(RemoteConfigStatics) {
    sk::StaticResets::Add([] { RemoteConfig::ResetForTests(); });
}
