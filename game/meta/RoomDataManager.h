#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/meta/RoomData.h"

// The room's saved record: the items got and the visiting heroes with their levels. A hero is owned
// exactly when it visits. Every change is written through at once.
class RoomDataManager : public sk::Behaviour {
public:
    static inline const std::string DATE_KEY = "PlayerRoomData";
    static RoomDataManager* Instance() { return s_instance.get(); }
    // In A/B mode C a level of the default hero earns a costume: the skin key, to own and wear.
    static inline sk::Event<std::string> OnDefaultHeroCostume;

    std::unique_ptr<RoomData> m_Data;

    void Awake() override;
    void Start() override;

    void Load();
    void Save();
    void AddItem(const std::string& key);
    bool CheckItemOwn(const std::string& key) const;
    void AddVisitor(const std::string& key);
    bool CheckVisitorOwn(const std::string& key) const;
    int GetVisitorLevel(const std::string& key) const;
    void AddVisitorLevel(const std::string& key, int add);
    bool CheckVisitorGet() const;
    std::string GetRandomVisitor() const;

    // Purchases in one store transaction: the coins are never taken without what they buy, nor what is
    // bought given twice. False, with nothing changed, when it is already owned or not affordable.
    bool BuyItem(const std::string& key, int price);
    bool BuyVisitorLevel(const std::string& key, int price);
    // A reward (a video): false when the item is already owned, so a second report gives nothing.
    bool GrantItem(const std::string& key);

    // The costume the default hero's new level earns, or empty.
    static std::string CostumeForLevel(int level);

private:
    RoomData& Data();
    static inline sk::Handle<RoomDataManager> s_instance;
};
