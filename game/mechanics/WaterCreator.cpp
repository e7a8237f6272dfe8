/*
 * Awake starts the audio source if there is one, Update makes a drop once the interval since
 * lastSpawnTime has passed, and TapClose silences the source and disables the component.
 */
#include "game/mechanics/WaterCreator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void WaterCreator::Awake() {
    if (auto* audio = GetComponent<sk::AudioSource>()) audio->Play();
}

void WaterCreator::Update() {
    const float now = static_cast<float>(sk::Time::time());
    // The default lastSpawnTime is so low that the first update already passes this test.
    if (!(now > lastSpawnTime + creatInterval) || !Obj_Water) return;
    sk::SceneObject* drop = Obj_Water->Instantiate(transform());
    if (!drop) return;
    sk::Object::Destroy(drop, lifeTime);
    const sk::Vector3 at = transform()->position();
    // The range is a full width: 0.01 scatters from -0.005 to 0.005.
    const float x = sk::Random::Range(-creatRange.x * 0.5f, creatRange.x * 0.5f);
    const float y = sk::Random::Range(-creatRange.y * 0.5f, creatRange.y * 0.5f);
    drop->transform()->setPosition({at.x + x, at.y + y, 0.f});
    // Reached only after a drop was made, so a failed copy is tried again on the next update. Time
    // missed in a slow frame is not made up.
    lastSpawnTime = now;
}

void WaterCreator::TapClose() {
    if (auto* audio = GetComponent<sk::AudioSource>()) audio->Stop();
    SetEnabled(false);
}

SK_REGISTER(WaterCreator) {
    sk::RegisterComponent<WaterCreator, sk::Behaviour>("WaterCreator")
        .Field("Obj_Water", &WaterCreator::Obj_Water)
        .Field("lifeTime", &WaterCreator::lifeTime)
        .Field("creatInterval", &WaterCreator::creatInterval)
        .Field("creatRange", &WaterCreator::creatRange)
        .Field("lastSpawnTime", &WaterCreator::lastSpawnTime)
        .Method("TapClose", &WaterCreator::TapClose);
}
