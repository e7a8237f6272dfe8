#pragma once
#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RoomItemUnit;

// A card of the room window: the next item to get, its price, lock or video mark; a tap buys it.
class PartRoomItem : public sk::Behaviour {
public:
    sk::Handle<sk::ui::Image> Im_Icon, Im_GrayBG, Im_Video, Im_Lock, Im_StayTuned;
    sk::Handle<sk::ui::Text> Label_Title, Label_Price;
    sk::Handle<sk::Animation> m_Animation;
    sk::Handle<RoomItemUnit> m_Unit;

    static int TotalGetTimes();
    static void SetTotalGetTimes(int times);

    void Init(RoomItemUnit* unit);
    void UpdateState();
    void SetVideo();
    void ButtonEvent_Click();
    void GetItem(bool resetVideo);
    sk::Sequence MoveTo(sk::Vector3 target, float speed);

    bool IsPlaceholder() const { return !m_Unit; }
    bool IsVideo() const { return Im_Video && Im_Video->sceneObject()->activeSelf(); }
    bool IsLockShown() const { return Im_Lock && Im_Lock->sceneObject()->activeSelf(); }
    bool Used() const { return used_; }

private:
    void ShowPriceBadge(bool show);
    // Set once the card's item is got: later taps and a second report of its video change nothing.
    bool used_ = false;
};
