/*
 * Passes typed settings straight through to the engine's preferences, keeping no copy here. Each
 * setter pairs its write with a save, so a run of several settings costs as many saves, while the
 * getters hand the caller's default on.
 */
#include "game/core/GameTool.h"

#include "engine/core/Prefs.h"

void GameTool::SetConfig(const std::string& name, const std::string& value) {
    sk::Prefs::SetString(name, value);
    sk::Prefs::Save();
}

void GameTool::SetConfig(const std::string& name, int value) {
    sk::Prefs::SetInt(name, value);
    sk::Prefs::Save();
}

void GameTool::SetConfig(const std::string& name, float value) {
    sk::Prefs::SetFloat(name, value);
    sk::Prefs::Save();
}

std::string GameTool::GetConfig(const std::string& name, const std::string& defaultValue) {
    return sk::Prefs::GetString(name, defaultValue);
}

int GameTool::GetConfig_Int(const std::string& name, int defaultValue) { return sk::Prefs::GetInt(name, defaultValue); }

float GameTool::GetConfig_Float(const std::string& name, float defaultValue) {
    return sk::Prefs::GetFloat(name, defaultValue);
}
