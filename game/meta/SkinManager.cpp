/*
 * Keeps the player's skin record in memory and writes it as JSON to the preferences. Awake loads
 * it, falling back to a fresh record that wears the table's default skin. Ownership combines the
 * saved list with the skin table, so default and free skins count as owned without being saved.
 */
#include "game/meta/SkinManager.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/meta/SkinSetting.h"

namespace {
// UseSkin stays empty when there is no table or it names no default skin.
SkinOwn NewRecord() {
    SkinOwn record;
    SkinSetting* table = SkinSetting::Instance();
    if (table && table->DefaultSkin) record.UseSkin = table->DefaultSkin->Key();
    return record;
}
}  // namespace

void SkinManager::Awake() {
    s_instance = this;
    Load();
}

void SkinManager::Load() {
    const std::string text = sk::Prefs::GetString(DATE_KEY, "");
    // Set before anything is read, so that both early returns leave a usable record.
    m_SkinOwn = NewRecord();
    if (text.empty()) return;
    // Parsed into a separate record, so a text that fails halfway leaves nothing behind in
    // m_SkinOwn.
    SkinOwn read;
    std::string error;
    if (!sk::RecordFromJson(text, read, error)) {
        // The damaged text stays in the store until the first change, and in the log.
        sk::Log::Error("PlayerSkinData cannot be read (" + error + "); starting a new record: " + text.substr(0, 200));
        return;
    }
    m_SkinOwn = std::move(read);
}

void SkinManager::Save() {
    sk::Prefs::SetString(DATE_KEY, sk::RecordToJson(m_SkinOwn));
    sk::Prefs::Save();
}

// Reading the flag clears it: a second call gives false until another skin is added.
bool SkinManager::IsNewUnlock() {
    const bool value = _IsNewUnlock;
    _IsNewUnlock = false;
    return value;
}

void SkinManager::AddSkin(const std::string& key) {
    // A skin already in the list neither raises the new-unlock flag nor causes a save.
    if (std::find(m_SkinOwn.Own.begin(), m_SkinOwn.Own.end(), key) != m_SkinOwn.Own.end()) return;
    m_SkinOwn.Own.push_back(key);
    _IsNewUnlock = true;
    Save();
}

bool SkinManager::CheckSkinOwn(const std::string& key) const {
    if (std::find(m_SkinOwn.Own.begin(), m_SkinOwn.Own.end(), key) != m_SkinOwn.Own.end()) return true;
    SkinSetting* table = SkinSetting::Instance();
    if (!table) return false;
    if (table->DefaultSkin && table->DefaultSkin->Key() == key) return true;
    return table->CheckSkinFree(key);
}

void SkinManager::SetUseSkin(const std::string& key) {
    m_SkinOwn.UseSkin = key;
    // Saved before the event, so handlers that read UseSkin() find the new key, already stored.
    Save();
    OnUseSkinChange.Raise();
}

// With 90 stored, adding 25 gives 115, clamped to 100: 100 is returned and 0 stored. The sum is
// taken in 64 bits so that a large value cannot overflow int.
int SkinManager::AddProgress(int value) {
    const long long sum = static_cast<long long>(m_SkinOwn.ProgressValue) + value;
    const int p = static_cast<int>(std::clamp<long long>(sum, 0, 100));
    m_SkinOwn.ProgressValue = p >= 100 ? 0 : p;
    Save();
    return p;
}

void SkinManager::SetShowSkinIndex(int index) {
    SkinSetting* table = SkinSetting::Instance();
    const int count = table ? static_cast<int>(table->Skins.size()) : 0;
    // With 8 skins the indices 0 to 7 are kept; 8, a negative one, or any index without a table
    // becomes 0.
    m_SkinOwn.ShowIndex = index >= 0 && index < count ? index : 0;
    Save();
}

SK_REGISTER(SkinManager) { sk::RegisterComponent<SkinManager, sk::Behaviour>("SkinManager"); }
