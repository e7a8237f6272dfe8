/*
 * Fills one row of the hero list from a hero's level table and the saved visitor data, and handles
 * the row's unlock and level-up buttons. UpdateItem chooses between two layouts: the state panel
 * for a hero not owned or at the top level, the level-up panel for the levels between. It also
 * sets nowLevel, the index into LevelUp that CanLevelUp, NextPrice and the buttons read, so those
 * answers are only as fresh as the last UpdateItem. A successful unlock or level-up is written to
 * RoomDataManager first and then goes through Changed, which informs the window and redraws the
 * row.
 */
#include "game/ui/PartHeroItem.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "game/data/GameData.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomSetting.h"
#include "game/meta/RoomText.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIHero.h"
#include "game/ui/UIWindowBase.h"

namespace {
// Text colour for a level the player can't pay for; channels run from 0 to 1, hence the division
// by 255.
const sk::Color kGrey{86.f / 255.f, 96.f / 255.f, 131.f / 255.f, 1.f};

// Each target may be null and is then skipped, which lets StateLayout draw the icon alone. The
// native size is taken after the sprite is set, because it depends on the sprite now in place.
void ShowEntry(const HeroConfig::LvState& e, sk::ui::Image* icon, sk::ui::Text* level, sk::ui::Text* power, bool nativeSize) {
    if (icon) {
        icon->sprite = sk::Resources::Load<sk::SpriteAsset>(e.Icon());
        if (nativeSize) icon->SetNativeSize();
    }
    if (level) level->text = std::to_string(e.level);
    if (power) power->text = std::to_string(e.power);
}
}  // namespace

// UpdateItem has to run before the guide test, since that test reads the nowLevel it sets. The
// guide hand appears only on the default hero's row, at level index 0, while the saved guide flag
// is 1 and both the coin button and the hero window exist.
void PartHeroItem::Init(std::shared_ptr<HeroConfig> config) {
    m_Config = std::move(config);
    UpdateItem();
    RoomSetting* setting = RoomSetting::Instance();
    UIHero* window = UIHero::Instance();
    if (setting && m_Config && setting->DefaultHero.get() == m_Config.get() && nowLevel == 0 &&
        sk::Prefs::GetInt("_Guide_Mission2_LevelUp", 0) == 1 && Btn_LevelUpMoney && window) {
        if (auto hand = sk::Resources::Load<sk::ObjectTemplate>("UI/Unit/GuideHand")) {
            // The hand becomes a child of the coin button, so it moves and hides with it.
            sk::SceneObject* copy = hand->Instantiate(Btn_LevelUpMoney->transform());
            if (auto* rect = dynamic_cast<sk::ui::RectTransform*>(copy->transform())) rect->setAnchoredPosition({0.f, 0.f});
            sk::Handle<sk::SceneObject> guide(copy);
            // The token exists only once Add returns, yet the handler needs it to remove itself.
            // Sharing it through a pointer lets the lambda capture it first and read the value
            // when the event fires. The first hero state update thus destroys the hand and ends
            // the subscription.
            auto token = std::make_shared<sk::EventToken>();
            sk::Handle<UIHero> owner(window);
            *token = window->OnUpdateHeroState.Add([guide, token, owner] {
                if (guide) sk::Object::Destroy(guide.get());
                if (owner) owner->OnUpdateHeroState.Remove(*token);
            });
        }
    }
}

void PartHeroItem::SetHeight(float h) {
    if (m_RectTrans) m_RectTrans->SetSizeWithCurrentAnchors(sk::ui::RectTransform::Axis::Vertical, h);
}

// The size is cast to int before 1 is taken off, so an empty table gives -1 and the answer false
// instead of wrapping to a huge number. With 5 entries, indices 0 to 3 can rise and 4 can't.
bool PartHeroItem::CanLevelUp() const {
    return m_Config && nowLevel < static_cast<int>(m_Config->LevelUp.size()) - 1;
}

// A level's price is stored on the entry being reached, not the one being left: at index 2 it is
// LevelUp[3].money. The 0 at the top level means there is nothing to buy, not a free level, so
// check CanLevelUp first.
int PartHeroItem::NextPrice() const {
    return CanLevelUp() ? m_Config->LevelUp[static_cast<std::size_t>(nowLevel + 1)].money : 0;
}

// Shared by the unowned and top-level cases. The caller sets nowLevel to a valid index beforehand
// and switches the lock and max marks afterwards, as those are where the two cases differ.
void PartHeroItem::StateLayout() {
    SetHeight(kStateHeight);
    if (Root_State) Root_State->SetActive(true);
    if (Root_LevelUp) Root_LevelUp->SetActive(false);
    if (m_Config && !m_Config->LevelUp.empty())
        ShowEntry(m_Config->LevelUp[static_cast<std::size_t>(nowLevel)], Im_StateIcon.get(), nullptr, nullptr, true);
}

void PartHeroItem::UpdateItem() {
    RoomDataManager* data = RoomDataManager::Instance();
    if (!m_Config || m_Config->LevelUp.empty() || !data) return;
    const int top = static_cast<int>(m_Config->LevelUp.size()) - 1;
    const auto& table = m_Config->LevelUp;
    if (Label_Name) Label_Name->text = RoomText::Of(m_Config->HeroName);
    // An unowned hero shows the icon of the first table entry under the lock mark. The return
    // leaves the level and power labels unwritten.
    if (!data->CheckVisitorOwn(m_Config->Key())) {
        nowLevel = 0;
        StateLayout();
        if (Root_State_Lock) Root_State_Lock->SetActive(true);
        if (Root_State_Max) Root_State_Max->SetActive(false);
        return;
    }
    // The clamp keeps a saved level usable as an index when the table is shorter: with 5 entries,
    // a saved 7 becomes 4 and the row shows the top level.
    nowLevel = std::clamp(data->GetVisitorLevel(m_Config->Key()), 0, top);
    if (nowLevel < top) {
        SetHeight(kLevelUpHeight);
        if (Root_State) Root_State->SetActive(false);
        if (Root_LevelUp) Root_LevelUp->SetActive(true);
        ShowEntry(table[static_cast<std::size_t>(nowLevel)], Im_LvUpIcon1.get(), Label_LvUpLevel1.get(), Label_LvUpPower1.get(), false);
        ShowEntry(table[static_cast<std::size_t>(nowLevel + 1)], Im_LvUpIcon2.get(), Label_LvUpLevel2.get(), Label_LvUpPower2.get(), false);
        const int price = NextPrice();
        if (Label_LvUpMoney) Label_LvUpMoney->text = std::to_string(price);
        // Having exactly the price is enough: 300 coins buy a level that costs 300. The button,
        // both text colours and the grey icon follow this one flag, so they can't disagree.
        const bool affordable = GameData::GetCoin() >= price;
        if (Btn_LevelUpMoney) Btn_LevelUpMoney->setInteractable(affordable);
        if (Label_LvUpBtnTitle) Label_LvUpBtnTitle->color = affordable ? sk::Color::white() : kGrey;
        if (Label_LvUpMoney) Label_LvUpMoney->color = affordable ? sk::Color::white() : kGrey;
        if (Im_MoneyGray) Im_MoneyGray->sceneObject()->SetActive(!affordable);
        return;
    }
    StateLayout();
    if (Root_State_Lock) Root_State_Lock->SetActive(false);
    if (Root_State_Max) Root_State_Max->SetActive(true);
    if (Label_StateLevel) Label_StateLevel->text = std::to_string(table[static_cast<std::size_t>(nowLevel)].level);
    if (Label_StatePower) Label_StatePower->text = std::to_string(table[static_cast<std::size_t>(nowLevel)].power);
}

// Call this after the saved data has changed. The row redraws itself even when there is no window
// to inform.
void PartHeroItem::Changed() {
    if (UIHero* window = UIHero::Instance()) window->UpdateHeroStateEvent();
    UpdateItem();
}

void PartHeroItem::ButtonEvent_Unlock() {
    if (!m_Config) return;
    // The video reports back later, when the row may be gone or hold another hero, so the callback
    // keeps a handle to test and its own copy of the key. Ownership is checked again there, so the
    // same hero isn't added twice.
    sk::Handle<PartHeroItem> self(this);
    const std::string key = m_Config->Key();
    AdsManager::ShowRewardAds(ERewardVideoType::HeroUnlock, nullptr, [self, key](bool rewarded) {
        RoomDataManager* data = RoomDataManager::Instance();
        if (!rewarded || !self || !data || data->CheckVisitorOwn(key)) return;
        data->AddVisitor(key);
        self->Changed();
    });
    UIWindowBase::ButtonFeedback();
}

void PartHeroItem::ButtonEvent_LevelUpVideo() {
    if (!m_Config || !CanLevelUp()) return;
    sk::Handle<PartHeroItem> self(this);
    const std::string key = m_Config->Key();
    // The level at the moment of the tap. If the saved level has moved on during the video, for
    // instance from 2 to 3 through a coin purchase, the callback changes nothing.
    const int from = nowLevel;
    AdsManager::ShowRewardAds(ERewardVideoType::HeroLevelUp, nullptr, [self, key, from](bool rewarded) {
        RoomDataManager* data = RoomDataManager::Instance();
        // A second report of the same video finds the level already raised.
        if (!rewarded || !self || !data || data->GetVisitorLevel(key) != from) return;
        data->AddVisitorLevel(key, 1);
        self->Changed();
    });
    UIWindowBase::ButtonFeedback();
}

void PartHeroItem::ButtonEvent_LevelUpMoney() {
    RoomDataManager* data = RoomDataManager::Instance();
    if (!m_Config || !data || !CanLevelUp()) return;
    // The price comes from the nowLevel of the last redraw, and the result of BuyVisitorLevel
    // decides whether the level counts as bought. Button feedback is given only on success.
    if (!data->BuyVisitorLevel(m_Config->Key(), NextPrice())) {
        UpdateItem();  // not affordable any more: the row greys its button
        return;
    }
    Changed();
    UIWindowBase::ButtonFeedback();
}

// Binds the row's parts and button handlers to names. m_Config and nowLevel are not listed; Init
// and UpdateItem fill them at run time.
SK_REGISTER(PartHeroItem) {
    sk::RegisterComponent<PartHeroItem, sk::Behaviour>("PartHeroItem")
        .Field("m_RectTrans", &PartHeroItem::m_RectTrans)
        .Field("Root_State", &PartHeroItem::Root_State)
        .Field("Root_LevelUp", &PartHeroItem::Root_LevelUp)
        .Field("Root_State_Lock", &PartHeroItem::Root_State_Lock)
        .Field("Root_State_Max", &PartHeroItem::Root_State_Max)
        .Field("Im_StateIcon", &PartHeroItem::Im_StateIcon)
        .Field("Im_LvUpIcon1", &PartHeroItem::Im_LvUpIcon1)
        .Field("Im_LvUpIcon2", &PartHeroItem::Im_LvUpIcon2)
        .Field("Im_MoneyGray", &PartHeroItem::Im_MoneyGray)
        .Field("Label_Name", &PartHeroItem::Label_Name)
        .Field("Label_StateLevel", &PartHeroItem::Label_StateLevel)
        .Field("Label_StatePower", &PartHeroItem::Label_StatePower)
        .Field("Label_LvUpMoney", &PartHeroItem::Label_LvUpMoney)
        .Field("Label_LvUpBtnTitle", &PartHeroItem::Label_LvUpBtnTitle)
        .Field("Label_LvUpLevel1", &PartHeroItem::Label_LvUpLevel1)
        .Field("Label_LvUpPower1", &PartHeroItem::Label_LvUpPower1)
        .Field("Label_LvUpLevel2", &PartHeroItem::Label_LvUpLevel2)
        .Field("Label_LvUpPower2", &PartHeroItem::Label_LvUpPower2)
        .Field("Btn_LevelUpMoney", &PartHeroItem::Btn_LevelUpMoney)
        .Method("ButtonEvent_Unlock", &PartHeroItem::ButtonEvent_Unlock)
        .Method("ButtonEvent_LevelUpVideo", &PartHeroItem::ButtonEvent_LevelUpVideo)
        .Method("ButtonEvent_LevelUpMoney", &PartHeroItem::ButtonEvent_LevelUpMoney);
}
