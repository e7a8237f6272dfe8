#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/mechanics/ClipType.h"

class IClip;
class IDestructible;

// Hands every clip to every destructible subject of the scene, in the order they registered.
class DestructibleTerrainManager : public sk::Behaviour {
public:
    // The scene's manager, made on its own object on first use (and again after its scene went).
    static DestructibleTerrainManager* Instance();

    // `owner` is the component that implements `subject`: a subject whose component has been destroyed
    // is skipped from then on.
    void AddSubject(sk::Component* owner, IDestructible* subject);
    void Clip(const IClip& clipper, ClipType type);
    int subjectCount() const { return static_cast<int>(subjectList.size()); }

    static void ResetForTests();

private:
    struct Subject {
        sk::Handle<sk::Component> owner;
        IDestructible* subject = nullptr;
    };
    std::vector<Subject> subjectList;
    static inline sk::Handle<DestructibleTerrainManager> instance;
};
