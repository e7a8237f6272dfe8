#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardModel.h"

// The rate-for-reward panel, switched off in this game: a panel that is still placed removes itself on
// its first frame and pays nothing.
class FiveStarRate : public sk::Behaviour {
public:
    sk::Handle<sk::ui::Image> GoldImg;
    sk::Handle<sk::ui::Button> close, open;
    sk::Handle<sk::ui::Text> jiangliNum;
    RewardModel data;
    bool IsClick = false;
    static inline bool HasClose = false;

    void Start() override;
    void OnDestroy() override;
};
