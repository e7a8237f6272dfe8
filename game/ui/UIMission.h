#pragma once
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/PartMission.h"
#include "game/ui/UIWindowBase.h"

// The mission list: one card per mission of the table, scrolled to the one that wants the player most.
class UIMission : public UIWindowBase {
public:
    sk::Handle<PartMission> Obj_Item;
    sk::Handle<sk::ui::ScrollRect> m_Scroll;
    sk::Handle<sk::ui::Button> Btn_NextLevel;
    std::vector<sk::Handle<PartMission>> List_Item;

    static inline bool IsShowNextLevel = false;
    static UIMission* Instance() { return s_instance.get(); }

    static constexpr float kScrollSeconds = 0.5f;

    void Awake() override;
    void Start() override;
    void MissionCompleteUpdate(int completeIndex);
    void MoveToSelect(int index);
    void ButtonEvent_Close();
    void ButtonEvent_NextLevel();
    void Close() override;

    // The scroll position that shows the child at `index`: the spacing s, the view's height V, the
    // content's C, and D the heights (plus s) of the children before it. 1 when nothing scrolls.
    static float ScrollTarget(float s, float V, float C, float D);

private:
    sk::Sequence OpenSequence();
    sk::Sequence MoveSequence(int index);
    static inline sk::Handle<UIMission> s_instance;
};
