#pragma once
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/PartSkinItem.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIWindowBase.h"

// The skin list: every skin as a card beside the dressed character; tapping an owned card wears it,
// a coin card buys it, a video card wins it. Closing goes back to the main menu.
class UISkin : public UIWindowBase {
public:
    sk::Handle<PartSkinItem> Obj_Item;
    sk::Handle<sk::SkeletonRenderer> m_Skeleton;
    sk::Handle<sk::Renderer> m_SkeletonLight;
    sk::Handle<sk::ui::ScrollRect> m_Scroll;
    sk::Handle<PlayerInfoItem> m_PlayerInfo;
    sk::Handle<PartSkinItem> m_CurrentItem;

    static UISkin* Instance() { return s_instance.get(); }

    void Awake() override;
    void Start() override;
    void SetSkinSelect(PartSkinItem* item, bool animation);
    void ButtonEvent_Close();
    void Close() override;

private:
    static inline sk::Handle<UISkin> s_instance;
};
