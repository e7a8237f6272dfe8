/*
 * Awake switches the object off unless the running platform equals IgnorePlatform, the one value
 * that leaves it as it was.
 */
#include "game/meta/PlatformHide.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

void PlatformHide::Awake() {
    if (GameSetting::AppPlatform != IgnorePlatform) sceneObject()->SetActive(false);
}

SK_REGISTER(PlatformHide) {
    sk::RegisterComponent<PlatformHide, sk::Behaviour>("PlatformHide").Field("IgnorePlatform", &PlatformHide::IgnorePlatform);
}
