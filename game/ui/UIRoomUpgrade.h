#pragma once
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/RoomItemConfig.h"
#include "game/ui/UIWindowBase.h"

// After a level: one open, unowned decoration item offered for a video.
class UIRoomUpgrade : public UIWindowBase {
public:
    sk::Handle<sk::SceneObject> Root_Bottom, Root_Title;
    sk::Handle<sk::ui::Image> Im_Icon;
    sk::Handle<sk::ui::Text> Label_Price;
    std::shared_ptr<RoomItemConfig> m_Config;

    void Start() override;
    void Close() override;
    void ButtonEvent_VideoGet();
    void ButtonEvent_NoThanks();
};
