/*
 * Keeps a first-in, first-out queue of JSON texts in static memory and mirrors it into one string
 * of the key-value store. Awake loads what the last run left, AddNewLog appends and saves, and
 * Update hands a few entries per frame to the resend callback while the can-send check and the
 * hold-off allow it. The callbacks come from Init and are dropped with the owning component.
 */
#include "game/services/QHBrokenNetworkLog.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

void QHBrokenNetworkLog::Init(sk::Transform* parent, ResendAction resend, CanSendCheck canSend) {
    if (s_inst) return;
    s_resend = std::move(resend);
    s_canSend = std::move(canSend);
    sk::SceneObject* object = sk::SceneObject::Create();
    object->AddComponent<QHBrokenNetworkLog>();
    if (parent) object->transform()->SetParent(parent, false);
}

void QHBrokenNetworkLog::Awake() {
    // A second component must not load: the stored entries would be appended to the queue twice.
    if (s_inst && s_inst.get() != this) return;
    s_inst = this;
    Load();
}

void QHBrokenNetworkLog::Load() {
    const std::string stored = sk::Prefs::GetString(QHKeyName, "");
    std::size_t from = 0;
    while (from < stored.size()) {
        std::size_t at = stored.find(kSeparator, from);
        if (at == std::string::npos) at = stored.size();
        // Empty pieces are skipped. "a+++b+++" gives a, then b; a last entry without a separator
        // is still taken, because its end falls back to the end of the text.
        if (at > from) s_jsonList.push_back(stored.substr(from, at - from));
        from = at + kSeparator.size();
    }
}

void QHBrokenNetworkLog::AddNewLog(const std::string& json) {
    while (static_cast<int>(s_jsonList.size()) >= SaveMaxNum) {
        // Months off line must not fill the store: the oldest go first.
        if (!s_warnedFull)
            sk::Log::Warning("QHBrokenNetworkLog: " + std::to_string(SaveMaxNum) +
                             " tracking entries are waiting; the oldest are dropped from now on");
        s_warnedFull = true;
        s_jsonList.pop_front();
    }
    s_jsonList.push_back(json);
    // Before Awake has loaded the store, a save would overwrite the entries of the previous run.
    if (s_inst) Save();
}

void QHBrokenNetworkLog::AddNewLog(const std::string& error, const std::string& json) {
    if (error == "400 Bad Request" || !s_resend) return;
    s_resend(json);
}

void QHBrokenNetworkLog::Save() {
    std::string stored;
    for (const std::string& entry : s_jsonList) stored += entry + kSeparator;
    sk::Prefs::SetString(QHKeyName, stored);
    sk::Prefs::Save();
}

void QHBrokenNetworkLog::Purge() {
    s_jsonList.clear();
    sk::Prefs::DeleteKey(QHKeyName);
    sk::Prefs::Save();
}

// Replaces an earlier hold-off, even a longer one.
void QHBrokenNetworkLog::HoldOff(double seconds) { s_holdUntil = sk::Time::realtimeSinceStartup() + seconds; }

void QHBrokenNetworkLog::Update() {
    if (s_jsonList.empty() || !s_resend) return;
    if (s_canSend && !s_canSend()) return;
    if (sk::Time::realtimeSinceStartup() < s_holdUntil) return;
    // With 12 entries waiting, three permitted frames hand over 5, 5 and 2.
    const int n = std::min<int>(static_cast<int>(s_jsonList.size()), SendNumPer);
    std::vector<std::string> batch;
    for (int i = 0; i < n; ++i) {
        batch.push_back(std::move(s_jsonList.front()));
        s_jsonList.pop_front();
    }
    // Saved first: an entry that fails to go out comes back through AddNewLog, never twice.
    Save();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // If entry 1 of 5 throws, entries 4, 3 and 2 are pushed to the front in that order, so the
        // queue starts with 2, 3, 4. Entry 1 itself counts as handed over.
        try {
            if (!batch[i].empty()) s_resend(batch[i]);
        } catch (...) {
            // What was not handed over yet goes back to the front, in its order.
            for (std::size_t j = batch.size(); j-- > i + 1;) s_jsonList.push_front(std::move(batch[j]));
            Save();
            throw;
        }
    }
}

void QHBrokenNetworkLog::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void QHBrokenNetworkLog::OnDestroy() {
    // Only the owner may empty the statics. It saves first, since clearing comes next; the cleared
    // queue keeps a later Load from doubling the entries.
    if (s_inst.get() != this) return;
    Save();
    s_inst.reset();
    s_jsonList.clear();
    s_resend = nullptr;
    s_canSend = nullptr;
}

void QHBrokenNetworkLog::ResetForTests() {
    s_inst.reset();
    s_jsonList.clear();
    s_resend = nullptr;
    s_canSend = nullptr;
    s_holdUntil = 0.0;
    s_warnedFull = false;
}

SK_REGISTER(QHBrokenNetworkLog) {
    sk::RegisterComponent<QHBrokenNetworkLog, sk::Behaviour>("QHBrokenNetworkLog");
}

SK_REGISTER(QHBrokenNetworkLogStatics) {
    sk::StaticResets::Add([] { QHBrokenNetworkLog::ResetForTests(); });
}
