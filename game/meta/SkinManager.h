#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/meta/SkinOwn.h"

// The skins the player owns, the one worn, and the level-end progress towards the next one offered.
// Every change is written through to the key-value store at once.
class SkinManager : public sk::Behaviour {
public:
    static inline const std::string DATE_KEY = "PlayerSkinData";

    static SkinManager* Instance() { return s_instance.get(); }

    SkinOwn m_SkinOwn;
    // After the skin worn was set and saved.
    sk::Event<> OnUseSkinChange;

    void Awake() override;

    void Load();
    void Save();

    int ShowIndexValue() const { return m_SkinOwn.ShowIndex; }
    int CurrentProgressValue() const { return m_SkinOwn.ProgressValue; }
    const std::string& UseSkin() const { return m_SkinOwn.UseSkin; }
    // True once after a skin was added.
    bool IsNewUnlock();

    void AddSkin(const std::string& key);
    bool CheckSkinOwn(const std::string& key) const;
    void SetUseSkin(const std::string& key);
    int GetOwnSkinCount() const { return static_cast<int>(m_SkinOwn.Own.size()) + 1; }
    // The new progress, clamped to 0..100; a completed progress (100) is stored as 0 for the next skin.
    int AddProgress(int value);
    void SetShowSkinIndex(int index);
    void ResetSkinProgress() { m_SkinOwn.ProgressValue = 0; }

private:
    bool _IsNewUnlock = false;
    static inline sk::Handle<SkinManager> s_instance;
};
