/*
 * Decides which slot of a group is visible. Init works it out from the owned items when the scene
 * is set up, and Show switches to one slot at once, with its animations and, if asked, particles
 * and a sound.
 */
#include "game/meta/RoomItemUnit.h"

#include "engine/animation/Animation.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/meta/RoomDataManager.h"
#include "game/sound/Common.h"

void RoomItemUnit::Init() {
    RoomDataManager* data = RoomDataManager::Instance();
    if (!data || !m_Config) return;
    // A Visitor item is never made visible here, owned or not.
    bool shown = m_Config->Type != RoomItemConfig::ItemType::Visitor && data->CheckItemOwn(m_Config->Key());
    for (auto& other : GroupUnits) {
        if (!other || other.get() == this || !other->m_Config) continue;
        // Only a higher Index hides this slot: of owned items 3 and 7 in one group, 3 is hidden
        // and 7 stays.
        if (other->m_Config->Index > m_Config->Index && data->CheckItemOwn(other->m_Config->Key())) {
            shown = false;
            break;
        }
    }
    sceneObject()->SetActive(shown);
}

void RoomItemUnit::Show(bool showEffect) {
    sceneObject()->SetActive(true);
    // Neither ownership nor Index is asked here: the slot shown last replaces the rest of its
    // group.
    for (auto& other : GroupUnits)
        if (other && other.get() != this) other->sceneObject()->SetActive(false);
    for (auto* animation : sceneObject()->GetComponentsInChildren<sk::Animation>()) animation->Play();
    if (!showEffect) return;
    if (auto effect = sk::Resources::Load<sk::ObjectTemplate>("Particles/RoomShow")) {
        std::vector<sk::Transform*> points;
        for (auto& p : EffectPoint)
            if (p) points.push_back(p.get());
        // With no usable point the effect plays at the slot itself.
        if (points.empty()) points.push_back(transform());
        for (sk::Transform* point : points) {
            sk::SceneObject* copy = effect->Instantiate(point);
            copy->transform()->setLocalPosition({});
            sk::Object::Destroy(copy, 2.f);
        }
    }
    Common::PlaySoundEffect("Common:get");
}

SK_REGISTER(RoomItemUnit) {
    sk::RegisterComponent<RoomItemUnit, sk::Behaviour>("RoomItemUnit")
        .Field("m_Config", &RoomItemUnit::m_Config)
        .Field("GroupUnits", &RoomItemUnit::GroupUnits)
        .Field("EffectPoint", &RoomItemUnit::EffectPoint)
        .Field("ShowButtonRoot", &RoomItemUnit::ShowButtonRoot);
}
