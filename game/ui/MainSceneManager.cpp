/*
 * Publishes the scene's manager instance and shows one of two roots, depending on whether the
 * player's level has reached the one that opens the room.
 */
#include "game/ui/MainSceneManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/StaticResets.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"

void MainSceneManager::SuperAwake() {
    PBase::SuperAwake();
    s_instance = this;
    // Reaching the level is enough: with an opening level of 5, index 4 shows Root_Pre and index 5
    // shows Root_After. This is worked out once, so a later level change does not swap the roots
    // by itself.
    const bool roomOpen = GameSetting::RoomOpenLevel() <= static_cast<float>(GameData::GetLevelIndex());
    if (Root_Pre) Root_Pre->SetActive(!roomOpen);
    if (Root_After) Root_After->SetActive(roomOpen);
}

void MainSceneManager::ResetForTests() { s_instance.reset(); }

SK_REGISTER(MainSceneManager) {
    sk::RegisterComponent<MainSceneManager, PBase>("MainSceneManager")
        .Field("Root_Pre", &MainSceneManager::Root_Pre)
        .Field("Root_After", &MainSceneManager::Root_After);
}

SK_REGISTER(MainSceneManagerStatics) {
    sk::StaticResets::Add([] {
        MainSceneManager::ResetForTests();
    });
}
