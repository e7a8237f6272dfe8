/*
 * Drives a coin counter whose label runs to a new balance while coin copies fly to its icon.
 * UpdateNum starts one counting sequence at a time, and shown_ carries the displayed number from
 * one count to the next.
 */
#include "game/ui/PlayerInfoCurrency.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void PlayerInfoCurrency::Init(int num) { Show(num); }

void PlayerInfoCurrency::Show(int num) {
    shown_ = num;
    if (Label_Num) Label_Num->text = std::to_string(num);
}

// A hidden counter takes the number at once. Otherwise the old count is stopped first, so two
// never write the label together, and the new one goes on from the number on screen.
void PlayerInfoCurrency::UpdateNum(int num, std::optional<sk::Vector3> startPos) {
    if (!sceneObject()->activeInHierarchy()) {
        Show(num);
        return;
    }
    if (Co_AddAnime) StopSequence(Co_AddAnime);
    Co_AddAnime = StartSequence(_ShowAddAnime(num, startPos));
}

sk::Sequence PlayerInfoCurrency::_ShowAddAnime(int newNum, std::optional<sk::Vector3> startPos) {
    const int nowNum = shown_;
    // Counted in whole fixed steps, not frame time: the count takes as many frames whatever the
    // frame rate, and float sums never add a frame or delay a coin.
    const float step = sk::Time::fixedDeltaTime();
    const int steps = CoinAnimation::StepsFor(m_AnimeDuration, step);
    const int flightSteps = Obj_Anime ? CoinAnimation::StepsFor(Obj_Anime->Duration, step) : 0;
    const int coinGapSteps = std::max(1, CoinAnimation::StepsFor(kCoinGap, step));
    int nextCoin = 0;
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Show(static_cast<int>(std::floor(sk::Mathf::Lerp(static_cast<float>(nowNum), static_cast<float>(newNum), t))));
        // Coins start only if they can land before the count ends. With 50 steps, a 20-step flight
        // and a gap of 5, they leave at steps 0, 5, 10, 15, 20 and 25.
        if (startPos && nowNum < newNum && i >= nextCoin && steps - i > flightSteps) {
            LaunchCoin(*startPos);
            nextCoin = i + coinGapSteps;
        }
        co_await sk::NextFrame();
    }
    // The loop stops one step short of the target, and float rounding can blur large balances, so
    // the exact number is written here.
    Show(newNum);
    Co_AddAnime = 0;
}

void PlayerInfoCurrency::LaunchCoin(sk::Vector3 startWorld) {
    if (!Obj_Anime || !Root_CoinAnime || !Im_Icon) return;
    sk::SceneObject* copy = sk::SceneObject::Instantiate(Obj_Anime->sceneObject(), Root_CoinAnime.get());
    auto* coin = copy ? copy->GetComponent<CoinAnimation>() : nullptr;
    if (!coin) return;
    copy->SetActive(true);
    // Both ends are converted to the local space of Root_CoinAnime, the parent of the copy.
    coin->Play(Root_CoinAnime->InverseTransformPoint(startWorld),
               Root_CoinAnime->InverseTransformPoint(Im_Icon->transform()->position()), nullptr);
}

SK_REGISTER(PlayerInfoCurrency) {
    sk::RegisterComponent<PlayerInfoCurrency, sk::Behaviour>("PlayerInfoCurrency")
        .Field("Obj_Anime", &PlayerInfoCurrency::Obj_Anime)
        .Field("Root_CoinAnime", &PlayerInfoCurrency::Root_CoinAnime)
        .Field("m_Button", &PlayerInfoCurrency::m_Button)
        .Field("Label_Num", &PlayerInfoCurrency::Label_Num)
        .Field("Im_Icon", &PlayerInfoCurrency::Im_Icon)
        .Field("Im_Add", &PlayerInfoCurrency::Im_Add)
        .Field("m_AnimeDuration", &PlayerInfoCurrency::m_AnimeDuration);
}
