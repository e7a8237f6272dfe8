/*
 * Keeps a list of destructible subjects behind one instance made on demand; Clip passes each clip
 * to those whose owner still exists.
 */
#include "game/mechanics/DestructibleTerrainManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "game/mechanics/IDestructible.h"

DestructibleTerrainManager* DestructibleTerrainManager::Instance() {
    if (!instance) {
        sk::SceneObject* o = sk::SceneObject::Create("DestructibleTerrainManager");
        instance = o->AddComponent<DestructibleTerrainManager>();
    }
    return instance.get();
}

void DestructibleTerrainManager::AddSubject(sk::Component* owner, IDestructible* subject) {
    if (!owner || !subject) return;
    // The subject is a bare pointer, usable only while its owner lives. A subject added twice is
    // clipped twice.
    subjectList.push_back({owner, subject});
}

void DestructibleTerrainManager::Clip(const IClip& clipper, ClipType type) {
    // A subject's clip may destroy objects; the list is copied so that none are skipped or visited twice.
    const std::vector<Subject> subjects = subjectList;
    // The owner is tested right before its turn, since an earlier subject's clip may have
    // destroyed it. Subjects added during the pass wait for the next clip.
    for (const Subject& s : subjects)
        if (s.owner) s.subject->ExecuteClip(clipper, type);
}

// Only forgets the manager without destroying its object; the next Instance call makes a new one
// with an empty list.
void DestructibleTerrainManager::ResetForTests() { instance.reset(); }

SK_REGISTER(DestructibleTerrainManager) {
    sk::RegisterComponent<DestructibleTerrainManager, sk::Behaviour>("DestructibleTerrainManager");
    sk::StaticResets::Add(&DestructibleTerrainManager::ResetForTests);
}
