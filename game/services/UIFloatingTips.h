#pragma once
#include <string>

#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "game/ui/UIWindowBase.h"

// A short message that shows up, plays its animation and closes by itself when the clip ends.
class UIFloatingTips : public UIWindowBase {
public:
    sk::Handle<sk::Animation> m_Animation;
    sk::Handle<sk::ui::Text> Label_Info;

    // A tip whose template lost its clip still goes away, after this long.
    static constexpr float kWithoutClip = 2.f;

    void Open(std::string txt);
    void Close() override;
};
