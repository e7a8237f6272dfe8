/*
 * Keeps a price button over an item's anchor in the room and buys the item on a click. Init ties
 * the button to a unit, and Update then projects the anchor's position into the interface each
 * frame. A successful purchase is handed to UIRoom, which runs the sequence that follows.
 */
#include "game/ui/PartRoomButtonUnlock.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/data/GameData.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomItemUnit.h"
#include "game/meta/RoomText.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRoom.h"
#include "game/ui/UIWindowBase.h"

// A null unit is accepted: the other methods then return without doing anything to the item.
void PartRoomButtonUnlock::Init(RoomItemUnit* unit) {
    m_Unit = unit;
    if (Label_Money && unit && unit->m_Config) Label_Money->text = std::to_string(unit->m_Config->Price);
    UpdateState();
}

void PartRoomButtonUnlock::UpdateState() {
    if (!Im_Button || !m_Unit || !m_Unit->m_Config || Sp_Button.size() < 2) return;
    // Sprite 0 is for an affordable item, sprite 1 for one that costs more than the player has,
    // hence the need for two sprites. Coin changes show only when this is called again.
    Im_Button->sprite = Sp_Button[GameData::GetCoin() < m_Unit->m_Config->Price ? 1 : 0];
}

void PartRoomButtonUnlock::Update() {
    UIRoom* room = UIRoom::Instance();
    sk::Camera* camera = sk::Camera::main();
    UIManager* ui = UIManager::Instance();
    if (!m_Unit || !m_Unit->ShowButtonRoot || !room || !room->RootButtonUnlock || !camera) return;
    // Two steps: the main camera turns the world position into a screen point, then the interface
    // camera, which may be null, turns that into a point inside RootButtonUnlock.
    screenPos = sk::ui::RectTransformUtility::WorldToScreenPoint(camera, m_Unit->ShowButtonRoot->position());
    const sk::Camera* uiCamera = ui && ui->m_Camera ? ui->m_Camera.get() : nullptr;
    if (!sk::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*room->RootButtonUnlock, screenPos, uiCamera, pos)) return;
    // The point is local to RootButtonUnlock, so the button has to sit directly under that
    // rectangle to land on the anchor.
    transform()->setLocalPosition({pos.x, pos.y, 0.f});
}

void PartRoomButtonUnlock::ButtonEvent_Click() {
    UIWindowBase::ButtonFeedback();
    RoomDataManager* data = RoomDataManager::Instance();
    UIRoom* room = UIRoom::Instance();
    if (!m_Unit || !m_Unit->m_Config || !data || !room) return;
    const RoomItemConfig& item = *m_Unit->m_Config;
    if (GameData::GetCoin() < item.Price) {
        UIManager::CreatFloatingTips(RoomText::Get(RoomText::NotEnoughCoins));
        return;
    }
    // The sequence is started on the room, not on this button, and receives the button only as a
    // handle.
    if (data->BuyItem(item.Key(), item.Price)) room->StartSequence(room->AddShowButtonUnlock(0.f, sk::Handle<PartRoomButtonUnlock>(this)));
}

SK_REGISTER(PartRoomButtonUnlock) {
    sk::RegisterComponent<PartRoomButtonUnlock, sk::Behaviour>("PartRoomButtonUnlock")
        .Field("m_Button", &PartRoomButtonUnlock::m_Button)
        .Field("Label_Money", &PartRoomButtonUnlock::Label_Money)
        .Field("Im_Button", &PartRoomButtonUnlock::Im_Button)
        .Field("Sp_Button", &PartRoomButtonUnlock::Sp_Button)
        .Method("ButtonEvent_Click", &PartRoomButtonUnlock::ButtonEvent_Click);
}
