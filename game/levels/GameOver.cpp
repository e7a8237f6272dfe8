/*
 * Logs the outcome set on a dialogue node and hands it to the current level manager. The node
 * succeeds even without a manager, which is only logged.
 */
#include "game/levels/GameOver.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/levels/GameManager.h"

sk::Status GameOver::OnExecute(sk::Component*, sk::Blackboard&) {
    sk::Log::Info(std::string("Game ") + (win ? "Win" : "Lose"));
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        sk::Log::Error("GameOver node \"" + id() + "\": there is no level manager to tell");
        return sk::Status::Success;
    }
    // After a win with stages left, the next stage's tree is started inside this call, before this
    // node returns.
    manager->GameOver(win);
    return sk::Status::Success;
}

SK_REGISTER(GameOver) { sk::RegisterNode<GameOver, sk::DTNode>("GameOver").Field("win", &GameOver::win); }
