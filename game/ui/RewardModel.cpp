/*
 * Registers the RewardModel record with the engine, giving both fields their string names.
 */
#include "game/ui/RewardModel.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(RewardModel) {
    sk::RegisterRecord<RewardModel>("RewardModel")
        .Field("ifButtShow", &RewardModel::ifButtShow)
        .Field("buttCloseCountdown", &RewardModel::buttCloseCountdown);
}
