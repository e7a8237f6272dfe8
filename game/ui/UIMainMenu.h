#pragma once
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/EUIName.h"
#include "game/ui/UIWindowBase.h"

// The window of the menu scene: the current chapter with one point per level, the coin bar, and the
// buttons to the next level, sharing and the meta-game screens open to the player.
class UIMainMenu : public UIWindowBase {
public:
    sk::Handle<sk::Transform> Root_PlayerInfo;
    sk::Handle<sk::ui::Button> Btn_Debug, Btn_OppoMore, Btn_Skin, Btn_Room, Btn_Hero, Btn_Mission;
    std::vector<sk::Handle<sk::ui::Text>> Label_ChapterIndex;
    sk::Handle<sk::ui::Image> Obj_LevelPoint;
    sk::Handle<sk::SceneObject> RedPoint_Skin, RedPoint_Hero, RedPoint_Room, RedPoint_Mission;
    std::shared_ptr<sk::SpriteAtlas> MainAtlas;

    static UIMainMenu* Instance() { return s_instance.get(); }
    // The real-name check of the first menu of the process is still due.
    static inline bool ShowCertification = true;

    static constexpr const char* kPassedPoint = "guanka2_02";
    static constexpr const char* kOpenPoint = "guanka2_01";

    void Awake() override;
    void Start() override;
    void Close() override;

    void ActivePlayerInfo(bool active);

    void ButtonEvent_StartGame();
    void ButtonEvent_Room();
    void ButtonEvent_Hero();
    void ButtonEvent_Mission();
    void ButtonEvent_Skin();
    void ButtonEvent_Setting();
    void ButtonEvent_Share();
    void ButtonEvent_GameCenter();
    void ButtonEvent_OppoMore();
    void ButtonEvent_Debug();
    void ButtonEvent_GM_ClearData();

    static void ResetForTests();

private:
    void ShowChapter();
    void ShowButtons();
    void ShowRoomRedPoints();
    void ShowSkinRedPoint();
    void ShowMissionRedPoint();
    // Closes every window and opens `window`, which brings a new menu back when it closes if asked.
    static void SwitchToWindow(EUIName window, bool menuWhenClosed);

    static inline sk::Handle<UIMainMenu> s_instance;
};
