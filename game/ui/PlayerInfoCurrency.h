#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mechanics/CoinAnimation.h"

// The coin counter of the coin bar: counts up (or down) to a new balance in a second of fixed steps,
// sending flying coins to its icon while coins are added from a place on screen.
class PlayerInfoCurrency : public sk::Behaviour {
public:
    sk::Handle<CoinAnimation> Obj_Anime;
    sk::Handle<sk::Transform> Root_CoinAnime;
    sk::Handle<sk::ui::Button> m_Button;
    sk::Handle<sk::ui::Text> Label_Num;
    sk::Handle<sk::ui::Image> Im_Icon;
    sk::Handle<sk::ui::Image> Im_Add;
    float m_AnimeDuration = 1.0f;
    // Counted seconds between two flying coins.
    static constexpr float kCoinGap = 0.1f;

    void Init(int num);
    void UpdateNum(int num, std::optional<sk::Vector3> startPos);
    // The number on screen; kept as a number, so the label's text is never parsed back.
    int shownNumber() const { return shown_; }

private:
    void Show(int num);
    sk::Sequence _ShowAddAnime(int newNum, std::optional<sk::Vector3> startPos);
    void LaunchCoin(sk::Vector3 startWorld);

    int shown_ = 0;
    sk::SequenceId Co_AddAnime = 0;
};
