#include "engine/core/Prefs.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/KeyValueStore.h"

namespace sk {
namespace {

struct PrefsState {
    std::unique_ptr<KeyValueStore> store;
    int saves = 0;
    bool pauseHooked = false;
};

// Never destroyed, so that code running during exit still finds it; every save that returned is
// already in the file.
PrefsState& State() {
    static auto* state = new PrefsState;
    return *state;
}

void SavePending() {
    auto& s = State();
    if (s.store && s.store->hasUnsavedChanges()) s.store->Save();
}

}  // namespace

std::filesystem::path Prefs::path() {
    auto& s = State();
    return s.store ? s.store->path() : Application::persistentDataPath() / "prefs.sqlite";
}

KeyValueStore& Prefs::store() {
    auto& s = State();
    if (!s.store) {
        s.store = std::make_unique<KeyValueStore>(Application::persistentDataPath() / "prefs.sqlite");
        if (!s.pauseHooked) {
            // The phone's store writes out what is pending when the game goes to the background.
            Application::pauseChanged.Add([](bool paused) {
                if (paused) SavePending();
            });
            s.pauseHooked = true;
        }
    }
    return *s.store;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return store().HasKey(key); }

void Prefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
void Prefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void Prefs::DeleteAll() { store().DeleteAll(); }

bool Prefs::Save() {
    ++State().saves;
    return store().Save();
}

Prefs::Batch::Batch() { store().BeginBatch(); }

Prefs::Batch::~Batch() {
    // A store reopened inside the batch has already saved what was pending and holds no batch.
    if (auto& s = State().store) s->EndBatch();
}

void Prefs::Close() {
    // Closing is an orderly end: a batch still open cannot hold its changes back.
    if (auto& s = State().store)
        while (s->inBatch()) s->EndBatch();
    SavePending();
    State().store.reset();
}

void Prefs::Reopen() {
    Close();
    store();
}

int Prefs::saveCount() { return State().saves; }
void Prefs::ResetSaveCount() { State().saves = 0; }

}  // namespace sk
