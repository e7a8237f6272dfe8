/*
 * Keeps one room record in memory and writes the whole of it to the preferences store as JSON
 * after a change. Awake reads it, Start makes sure the default hero visits, and from then on the
 * Add methods change the record and save, while the Buy and Grant methods check first and then go
 * through the Add methods. Queries read m_Data directly and take a missing record as one with
 * nothing saved in it.
 */
#include "game/meta/RoomDataManager.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/data/GameData.h"
#include "game/meta/RoomSetting.h"
#include "game/meta/SkinManager.h"

void RoomDataManager::Awake() {
    s_instance = this;
    Load();
}

// Runs after Awake has loaded the record, so a hero saved earlier is found and keeps its level
// instead of being added afresh.
void RoomDataManager::Start() {
    RoomSetting* setting = RoomSetting::Instance();
    if (setting && setting->DefaultHero && !CheckVisitorOwn(setting->DefaultHero->Key()))
        AddVisitor(setting->DefaultHero->Key());
}

void RoomDataManager::Load() {
    m_Data = std::make_unique<RoomData>();
    std::string text = sk::Prefs::GetString(DATE_KEY, "");
    if (text.empty()) return;
    // Parsing goes into a separate record, so a failed read cannot leave m_Data half filled.
    auto read = std::make_unique<RoomData>();
    std::string error;
    if (!sk::RecordFromJson(text, *read, error)) {
        // The damaged text stays in the store until the first change writes a new record over it.
        sk::Log::Warning("PlayerRoomData cannot be read (" + error + "); starting an empty room: " + text.substr(0, 200));
        return;
    }
    read->OnAfterDeserialize();
    m_Data = std::move(read);
}

RoomData& RoomDataManager::Data() {
    if (!m_Data) m_Data = std::make_unique<RoomData>();
    return *m_Data;
}

void RoomDataManager::Save() {
    Data().OnBeforeSerialize();
    sk::Prefs::SetString(DATE_KEY, sk::RecordToJson(Data()));
    sk::Prefs::Save();
}

void RoomDataManager::AddItem(const std::string& key) {
    auto& own = Data().OwnItem;
    if (std::find(own.begin(), own.end(), key) != own.end()) return;
    own.push_back(key);
    Save();
}

// Items the setting gives by default count as owned though they need not be in OwnItem.
bool RoomDataManager::CheckItemOwn(const std::string& key) const {
    if (m_Data && std::find(m_Data->OwnItem.begin(), m_Data->OwnItem.end(), key) != m_Data->OwnItem.end()) return true;
    RoomSetting* setting = RoomSetting::Instance();
    return setting && setting->CheckItemDefault(key);
}

void RoomDataManager::AddVisitor(const std::string& key) {
    if (CheckVisitorOwn(key)) return;
    Data().AddVisitor(key, 0);
    Save();
}

bool RoomDataManager::CheckVisitorOwn(const std::string& key) const { return m_Data && m_Data->FindVisitor(key); }

// -1 means not owned, which keeps it apart from level 0, where a new visitor starts.
int RoomDataManager::GetVisitorLevel(const std::string& key) const {
    const VisitorData* v = m_Data ? m_Data->FindVisitor(key) : nullptr;
    return v ? v->Level : -1;
}

std::string RoomDataManager::CostumeForLevel(int level) {
    switch (level) {
        case 1: return "cloth02";
        case 2: return "cloth03";
        case 3: return "cloth04";
        default: return {};
    }
}

void RoomDataManager::AddVisitorLevel(const std::string& key, int add) {
    VisitorData* v = m_Data ? m_Data->FindVisitor(key) : nullptr;
    if (!v) return;
    v->AddLevel(add);
    // Copied out so that nothing after Save depends on the pointer into the record.
    const int level = v->Level;
    Save();  // the level is kept even if a costume's subscriber fails
    RoomSetting* setting = RoomSetting::Instance();
    if (setting && setting->DefaultHero && setting->DefaultHero->Key() == key &&
        GameData::ABGameType == GameData::GameModeType::Mode_C) {
        std::string costume = CostumeForLevel(level);
        if (!costume.empty()) {
            if (SkinManager* skins = SkinManager::Instance()) {
                skins->AddSkin(costume);
                skins->SetUseSkin(costume);
            }
            OnDefaultHeroCostume.Raise(costume);
        }
    }
}

// A price equal to the coins held is allowed: 100 coins and a price of 100 pass and leave 0. A
// negative price is refused because it would add coins.
bool RoomDataManager::BuyItem(const std::string& key, int price) {
    if (CheckItemOwn(key) || price < 0 || GameData::GetCoin() < price) return false;
    {
        // The batch spans both writes and closes before ShowCoin, so the display is refreshed only
        // after the purchase is complete.
        sk::Prefs::Batch batch;
        GameData::StoreCoin(-price, true);
        AddItem(key);
    }
    GameData::ShowCoin(std::nullopt);
    return true;
}

bool RoomDataManager::BuyVisitorLevel(const std::string& key, int price) {
    if (!CheckVisitorOwn(key) || price < 0 || GameData::GetCoin() < price) return false;
    {
        sk::Prefs::Batch batch;
        GameData::StoreCoin(-price, true);
        AddVisitorLevel(key, 1);
    }
    GameData::ShowCoin(std::nullopt);
    return true;
}

bool RoomDataManager::GrantItem(const std::string& key) {
    if (CheckItemOwn(key)) return false;
    AddItem(key);
    return true;
}

bool RoomDataManager::CheckVisitorGet() const {
    RoomSetting* setting = RoomSetting::Instance();
    if (!setting) return false;
    for (auto& hero : setting->HeroConfigs)
        if (hero && !CheckVisitorOwn(hero->Key())) return true;
    return false;
}

// Empty when nobody visits. The index relies on Range leaving out its upper end: with 3 visitors
// it must give 0 to 2.
std::string RoomDataManager::GetRandomVisitor() const {
    if (!m_Data || m_Data->visitors().empty()) return {};
    const auto& all = m_Data->visitors();
    return all[static_cast<std::size_t>(sk::Random::Range(0, static_cast<int>(all.size())))].Key;
}

SK_REGISTER(RoomDataManager) { sk::RegisterComponent<RoomDataManager, sk::Behaviour>("RoomDataManager"); }
