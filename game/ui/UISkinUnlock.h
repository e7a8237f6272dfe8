/*
 * Holds the state and timings of a skin offer that has two presentations but one way to be
 * granted.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/SkinConfig.h"
#include "game/ui/UIWindowBase.h"

// The skin the level-end progress completed, shown on the character and given for a rewarded video.
class UISkinUnlock : public UIWindowBase {
public:
    sk::Handle<sk::ui::Image> Im_Mask;
    sk::Handle<sk::ui::Text> Label_Dialog;
    sk::Handle<sk::ui::Button> Btn_Close;
    sk::Handle<sk::SceneObject> Root_Bottom, Root_Effect;
    sk::Handle<sk::SkeletonRenderer> m_Skeleton;
    std::shared_ptr<SkinConfig> m_Config;
    // Set by Open; decides both the presentation and the reward type under which the video is
    // requested.
    bool b_IsLevelSkin = false;

    // The wait after each character, so a text of 40 characters takes about 2 seconds.
    static constexpr float kLetterSeconds = 0.05f;
    static constexpr float kCloseAfterReward = 3.f;

    void Open(std::shared_ptr<SkinConfig> config, bool isLevelSkin);
    void Start() override;
    sk::Sequence ShowText(std::string text);
    void ShowGetSkin();
    void ButtonEvent_VideoGet();
    void ButtonEvent_NoThanks();
    void Close() override;
};
