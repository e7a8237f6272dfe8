/*
 * Runs the room's card window: it queues the items still to be bought, shows three cards and
 * refills the row when one is replaced. RecreatRoomItem fills Queue_Show and List_Item; AddShow
 * then takes the next queued unit, adds its card off to the side and starts one sequence that
 * slides the row and one that shows the unit passed in. A card's place is its index in List_Item.
 * Both sequences count down pendingShows_ through ShowDone, and IsAddOver is true at zero.
 * VideoItemIndex is static, so the choice of video card carries over to the next window.
 */
#include "game/ui/UIRoom.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomItemUnit.h"
#include "game/meta/RoomSceneManager.h"
#include "game/services/AdsManager.h"
#include "game/services/QuillhollowHelper.h"
#include "game/ui/PartRoomButtonUnlock.h"
#include "game/ui/PartRoomItem.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"

namespace {
constexpr const char* kGuideKey = "_Guide_UIRoom";
constexpr float kNewCardX = 1000.f;
constexpr float kShowHold = 1.5f;
}  // namespace

void UIRoom::Awake() {
    UIWindowBase::Awake();
    s_instance = this;
    pendingShows_ = 0;
    AdsManager::HideBanner();
}

void UIRoom::Start() {
    // The cards must exist before the remembered video index can be checked against them and
    // before the guide hand looks for the first one.
    RecreatRoomItem();
    if (VideoItemIndex) {
        const int i = *VideoItemIndex;
        PartRoomItem* card = i >= 0 && i < static_cast<int>(List_Item.size()) ? List_Item[static_cast<std::size_t>(i)].get() : nullptr;
        // A mark left on a card that cannot carry it would keep every later card from being one.
        if (!card || card->IsPlaceholder() || card->IsLockShown()) ResetVideoItemIndex();
        else SetVideoItem(card);
    }
    m_PlayerInfo = UIManager::CreatPlayerInfoItem(transform());
    const bool next = static_cast<bool>(RoomSceneManager::NextLevelConfig);
    if (Btn_Main) Btn_Main->sceneObject()->SetActive(!next);
    if (Btn_NextLevel) Btn_NextLevel->sceneObject()->SetActive(next);
    if (sk::Prefs::GetInt(kGuideKey, 0) == 0) {
        // Stored before the hand is loaded, so the hint is tried once even if the template or the
        // first card is missing.
        sk::Prefs::SetInt(kGuideKey, 1);
        sk::Prefs::Save();
        auto hand = sk::Resources::Load<sk::ObjectTemplate>("UI/Unit/GuideHand");
        if (hand && !List_Item.empty() && List_Item.front()) {
            sk::SceneObject* copy = hand->Instantiate(List_Item.front()->transform());
            if (auto* rect = dynamic_cast<sk::ui::RectTransform*>(copy->transform())) rect->setAnchoredPosition({0.f, 0.f});
        }
    }
}

void UIRoom::Close() { UIWindowBase::Close(); }

// Clones the template under RootItem and appends the card, so the order of calls decides its place
// in the row. A null unit still gets a card, through Init(nullptr).
PartRoomItem* UIRoom::MakeCard(RoomItemUnit* unit, sk::Vector3 localPos) {
    if (!Obj_Item || !RootItem) {
        sk::Log::Error("UIRoom: no card template or card root");
        return nullptr;
    }
    sk::SceneObject* copy = sk::SceneObject::Instantiate(Obj_Item->sceneObject(), RootItem.get());
    copy->SetActive(true);
    auto* card = copy->GetComponent<PartRoomItem>();
    if (!card) return nullptr;
    card->Init(unit);
    copy->transform()->setLocalPosition(localPos);
    List_Item.emplace_back(card);
    return card;
}

// Drops units that were destroyed while waiting; null means the queue has run out.
RoomItemUnit* UIRoom::NextQueued() {
    while (!Queue_Show.empty()) {
        sk::Handle<RoomItemUnit> unit = Queue_Show.front();
        Queue_Show.pop_front();
        if (unit) return unit.get();
    }
    return nullptr;
}

void UIRoom::RecreatRoomItem() {
    for (auto& card : List_Item)
        if (card) sk::Object::Destroy(card->sceneObject());
    List_Item.clear();
    Queue_Show.clear();
    RoomSceneManager* manager = RoomSceneManager::Instance();
    RoomDataManager* data = RoomDataManager::Instance();
    if (manager && data) {
        std::vector<std::string> queued;  // one card per item, however many slots show it
        for (auto& unit : manager->Units()) {
            if (!unit || !unit->m_Config || unit->m_Config->Type != RoomItemConfig::ItemType::Normal) continue;
            const std::string key = unit->m_Config->Key();
            if (data->CheckItemOwn(key) || std::find(queued.begin(), queued.end(), key) != queued.end()) continue;
            queued.push_back(key);
            Queue_Show.push_back(unit);
        }
    }
    // The cards sit at x -345, 0 and 345. With fewer than three units queued, the remaining cards
    // are made with a null unit.
    for (int i = 0; i < 3; ++i) MakeCard(NextQueued(), {static_cast<float>(i) * CELL_POS - CELL_POS, 0.f, 0.f});
}

void UIRoom::SetVideoItem(PartRoomItem* card) {
    VideoItem = card;
    if (card) card->SetVideo();
}

void UIRoom::UpdateItemState() {
    for (auto& card : List_Item)
        if (card) card->UpdateState();
    for (auto& button : List_ButtonUnlcok)
        if (button) button->UpdateState();
}

void UIRoom::RemoveItem(PartRoomItem* card) {
    List_Item.erase(std::remove_if(List_Item.begin(), List_Item.end(),
                                   [card](const sk::Handle<PartRoomItem>& c) { return !c || c.get() == card; }),
                    List_Item.end());
}

// The replaced card should have left List_Item through RemoveItem by now: the new one goes at the
// end, and only the first three places are slid in, so as a fourth entry it would stay at x 1000.
void UIRoom::AddShow(float delay, RoomItemUnit* unit) {
    // One for each of the two sequences started below.
    pendingShows_ = 2;
    MakeCard(NextQueued(), {kNewCardX, 0.f, 0.f});
    if (!VideoItemIndex) {
        std::vector<int> candidates;
        for (int i = 0; i < 3 && i < static_cast<int>(List_Item.size()); ++i) {
            PartRoomItem* card = List_Item[static_cast<std::size_t>(i)].get();
            if (card && card->m_Unit && card->m_Unit->m_Config && !card->m_Unit->m_Config->IsLocked()) candidates.push_back(i);
        }
        if (!candidates.empty()) {
            // Draws a position in candidates, not in the row: with candidates {0, 2}, drawing
            // position 1 picks card 2.
            const int pick = candidates[static_cast<std::size_t>(sk::Random::Range(0, static_cast<int>(candidates.size())))];
            VideoItemIndex = pick;
            SetVideoItem(List_Item[static_cast<std::size_t>(pick)].get());
        }
    }
    StartSequence(AddShowMotion(delay));
    StartSequence(AddMotionHideBottom(delay, sk::Handle<RoomItemUnit>(unit)));
}

void UIRoom::ShowDone() {
    if (pendingShows_ > 0) --pendingShows_;
}

// With the default interval the cards set off at delay, delay + 0.15 and delay + 0.30 seconds. The
// slides are started but not awaited, so ShowDone is reached as the third sets off, not when it
// arrives.
sk::Sequence UIRoom::AddShowMotion(float delay) {
    co_await sk::WaitSeconds(delay);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await sk::WaitSeconds(MoveInterval);
        if (i < static_cast<int>(List_Item.size()) && List_Item[static_cast<std::size_t>(i)]) {
            PartRoomItem* card = List_Item[static_cast<std::size_t>(i)].get();
            // Ends a slide still running on this card, so two moves do not pull at it together.
            card->StopAllSequences();
            card->StartSequence(card->MoveTo({static_cast<float>(i) * CELL_POS - CELL_POS, 0.f, 0.f}, MoveSpeed));
        }
    }
    ShowDone();
}

// Takes a handle since the unit may be destroyed during the delay; ShowDone is still reached then.
sk::Sequence UIRoom::AddMotionHideBottom(float delay, sk::Handle<RoomItemUnit> unit) {
    co_await sk::WaitSeconds(delay);
    if (unit) unit->Show(true);
    co_await sk::WaitSeconds(kShowHold);
    ShowDone();
}

sk::Sequence UIRoom::AddShowButtonUnlock(float delay, sk::Handle<PartRoomButtonUnlock> button) {
    // Balanced by the ShowDone at the end of AddMotionHideBottom, awaited below.
    pendingShows_ = std::max(pendingShows_, 0) + 1;
    PartRoomButtonUnlock* b = button.get();
    List_ButtonUnlcok.erase(std::remove_if(List_ButtonUnlcok.begin(), List_ButtonUnlcok.end(),
                                           [b](const sk::Handle<PartRoomButtonUnlock>& x) { return !x || x.get() == b; }),
                            List_ButtonUnlcok.end());
    // The unit has to be read before the button is destroyed. The button is already off the list,
    // so UpdateItemState does not touch it.
    sk::Handle<RoomItemUnit> unit = b ? b->m_Unit : sk::Handle<RoomItemUnit>{};
    if (b) sk::Object::Destroy(b->sceneObject());
    UpdateItemState();
    co_await AddMotionHideBottom(delay, unit);
}

// b_IsMove is held for half a second whichever clip plays, and even with no AnimeBottom.
sk::Sequence UIRoom::OpenItemRoot(bool open) {
    b_IsMove = true;
    if (AnimeBottom) AnimeBottom->Play(open ? "UIMuseum_Bottom_Open" : "UIMuseum_Bottom_Close");
    co_await sk::WaitSeconds(0.5f);
    b_IsMove = false;
}

void UIRoom::ButtonEvent_Main() {
    if (isClosing()) return;
    if (UIManager* ui = UIManager::Instance()) ui->ReturnMainMenu(nullptr);
    ButtonFeedback();
}

void UIRoom::ButtonEvent_NextLevel() {
    if (isClosing()) return;
    ButtonFeedback();
    UIGamePlay::GameLevelStartType = QuillhollowHelper::LevelStartType::RoomNextLevel;
    // A null level is allowed: OpenLevel then falls back to the saved one.
    std::shared_ptr<LevelConfig> next = RoomSceneManager::NextLevelConfig;
    if (UIManager* ui = UIManager::Instance())
        ui->OpenWindow<UIPreloading>(EUIName::Preloading, [next](UIPreloading* w) { w->OpenLevel(next); });
}

// Clears the static state, which would otherwise last from one test to the next.
void UIRoom::ResetForTests() {
    s_instance.reset();
    VideoItemIndex.reset();
}

SK_REGISTER(UIRoom) {
    sk::RegisterComponent<UIRoom, UIWindowBase>("UIRoom")
        .Field("Obj_Item", &UIRoom::Obj_Item)
        .Field("Obj_ButtonUnlock", &UIRoom::Obj_ButtonUnlock)
        .Field("RootItem", &UIRoom::RootItem)
        .Field("RootButtonUnlock", &UIRoom::RootButtonUnlock)
        .Field("AnimeBottom", &UIRoom::AnimeBottom)
        .Field("Btn_Main", &UIRoom::Btn_Main)
        .Field("Btn_NextLevel", &UIRoom::Btn_NextLevel)
        .Field("MoveInterval", &UIRoom::MoveInterval)
        .Field("MoveSpeed", &UIRoom::MoveSpeed)
        .Method("ButtonEvent_Main", &UIRoom::ButtonEvent_Main)
        .Method("ButtonEvent_NextLevel", &UIRoom::ButtonEvent_NextLevel);
}

SK_REGISTER(UIRoomStatics) {
    sk::StaticResets::Add([] { UIRoom::ResetForTests(); });
}
