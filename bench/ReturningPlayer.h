#pragma once
// The game set up as a returning player on the door level, for the benchmarks that play its screens.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/AppRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticResets.h"
#include "engine/core/World.h"
#include "engine/native/NativePlatform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/data/GameData.h"

// A fresh world and data folder (named after `bench`) at the reference screen size; the launch then
// goes to the menu with the door level next.
inline void StartAsReturningPlayer(const std::string& bench) {
    sk::RenderSystem::device()->Resize(sk::Screen::kReferenceWidth, sk::Screen::kReferenceHeight);
    sk::Screen::SetSize(sk::Screen::kReferenceWidth, sk::Screen::kReferenceHeight);
    sk::World::Reset();
    sk::Resources::ClearCache();
    sk::StaticResets::RunAll();
    sk::Application::SetAssetsPath(SK_ASSETS_DIR);
    const auto data = std::filesystem::temp_directory_path() / ("sk_" + bench + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    sk::Application::SetDataDir(data);
    sk::Prefs::Reopen();
    sk::Prefs::SetInt("_FirstPlay_", 1);
    sk::Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 2);
    sk::Prefs::Save();
    sk::SceneManager::ReloadSceneList();
    sk::NativePlatform::Reset();
    sk::NativePlatform::InstallDesktopDefaults();
    sk::AppRunner::InstallFrameHooks();
}
