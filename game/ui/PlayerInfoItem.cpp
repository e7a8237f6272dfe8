/*
 * Feeds the stored coin balance to the counter, subscribing to coin updates on enable and
 * unsubscribing on disable.
 */
#include "game/ui/PlayerInfoItem.h"

#include "engine/core/FieldCodec.h"
#include "game/data/GameData.h"

void PlayerInfoItem::InitInfo() {
    if (Cur_Coin) Cur_Coin->Init(GameData::GetCoin());
}

// Reading the balance first catches up, without counting, on changes made while the bar was
// disabled.
void PlayerInfoItem::OnEnable() {
    InitInfo();
    sk::Handle<PlayerInfoCurrency> coin = Cur_Coin;
    coinToken_ = GameData::OnCoinUpdate.Add([coin](int num, std::optional<sk::Vector3> startPos) {
        if (coin) coin->UpdateNum(num, startPos);
    });
}

void PlayerInfoItem::OnDisable() {
    if (coinToken_) GameData::OnCoinUpdate.Remove(coinToken_);
    coinToken_ = 0;
}

SK_REGISTER(PlayerInfoItem) {
    sk::RegisterComponent<PlayerInfoItem, sk::Behaviour>("PlayerInfoItem").Field("Cur_Coin", &PlayerInfoItem::Cur_Coin);
}
