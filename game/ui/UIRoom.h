#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIWindowBase.h"

class PartRoomItem;
class PartRoomButtonUnlock;
class PlayerInfoItem;
class RoomItemUnit;

// The room's decoration window: three cards for the next items not owned yet, bought with coins or one
// won by a video; the item then comes into the room and a new card slides in.
class UIRoom : public UIWindowBase {
public:
    sk::Handle<PartRoomItem> Obj_Item;
    sk::Handle<PartRoomButtonUnlock> Obj_ButtonUnlock;
    sk::Handle<sk::Transform> RootItem;
    sk::Handle<sk::ui::RectTransform> RootButtonUnlock;
    sk::Handle<sk::Animation> AnimeBottom;
    sk::Handle<sk::ui::Button> Btn_Main, Btn_NextLevel;
    float MoveInterval = 0.15f;
    float MoveSpeed = 1.f;
    sk::Handle<PlayerInfoItem> m_PlayerInfo;
    std::vector<sk::Handle<PartRoomItem>> List_Item;
    std::deque<sk::Handle<RoomItemUnit>> Queue_Show;
    std::vector<sk::Handle<PartRoomButtonUnlock>> List_ButtonUnlcok;
    sk::Handle<PartRoomItem> VideoItem;
    bool b_IsMove = false;

    static constexpr float CELL_POS = 345.f;
    static inline std::optional<int> VideoItemIndex;
    static UIRoom* Instance() { return s_instance.get(); }

    bool IsAddOver() const { return pendingShows_ == 0; }

    void Awake() override;
    void Start() override;
    void Close() override;

    void RecreatRoomItem();
    void SetVideoItem(PartRoomItem* card);
    void UpdateItemState();
    static void ResetVideoItemIndex() { VideoItemIndex.reset(); }
    void RemoveItem(PartRoomItem* card);
    void AddShow(float delay, RoomItemUnit* unit);
    sk::Sequence AddShowMotion(float delay);
    sk::Sequence AddMotionHideBottom(float delay, sk::Handle<RoomItemUnit> unit);
    sk::Sequence AddShowButtonUnlock(float delay, sk::Handle<PartRoomButtonUnlock> button);
    sk::Sequence OpenItemRoot(bool open);
    void ButtonEvent_Main();
    void ButtonEvent_NextLevel();

    static void ResetForTests();

private:
    PartRoomItem* MakeCard(RoomItemUnit* unit, sk::Vector3 localPos);
    RoomItemUnit* NextQueued();
    void ShowDone();
    // The card-replacing sequences still running; cards ignore taps until both have ended.
    int pendingShows_ = 0;
    static inline sk::Handle<UIRoom> s_instance;
};
