#pragma once
#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/meta/RoomItemConfig.h"
#include "game/ui/UIWindowBase.h"

// Pick a ball: the picked one flies to the middle and opens on a random item, won for a video.
class UIRoomRandom : public UIWindowBase {
public:
    sk::Handle<sk::SceneObject> Root_Ball, Root_Award, Root_Title;
    std::vector<sk::Handle<sk::Animation>> SelectBall;
    sk::Handle<sk::ui::Button> Btn_Video, Btn_Nothanks;
    sk::Handle<sk::Animation> AwardBall;
    sk::Handle<sk::ui::Image> AwardImage;
    std::vector<sk::Handle<sk::SceneObject>> List_Guide;
    std::vector<std::shared_ptr<RoomItemConfig>> List_Award;
    std::shared_ptr<RoomItemConfig> awardConfig;

    void Start() override;
    void Close() override;
    // The ball by its place in `SelectBall`, as each ball's button passes it.
    void ButtonEvent_SelectBall(int ball);
    void ButtonEvent_Video();
    void ButtonEvent_NoThanks();
    sk::Sequence Play(int ball);
};
