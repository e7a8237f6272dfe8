#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/UIWindowBase.h"

class PartHeroItem;

// The hero list: one row per hero of the room, in the table's order.
class UIHero : public UIWindowBase {
public:
    sk::Handle<PartHeroItem> Obj_Item;
    sk::Handle<sk::ui::ScrollRect> m_Scroll;
    // Raised after a hero was invited or levelled in this window.
    sk::Event<> OnUpdateHeroState;
    std::vector<sk::Handle<PartHeroItem>> rows;

    static UIHero* Instance() { return s_instance.get(); }

    void Awake() override;
    void Start() override;
    void Close() override;
    void UpdateHeroStateEvent();
    void ButtonEvent_Close();

    static void ResetForTests() { s_instance.reset(); }

private:
    static inline sk::Handle<UIHero> s_instance;
};
