/*
 * Connects the crypt jobs to the scene: registering the component also installs the job host,
 * which gives a submitted job its own object.
 */
#include "game/core/CryptJobWatcher.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

void CryptJobWatcher::Start() {
    if (watcher) watcher->Start();
}

void CryptJobWatcher::Update() {
    if (!watcher || watcher->Poll()) {
        // Destroying the object takes this component with it, so the watcher is released first and
        // no member is touched afterwards.
        watcher.reset();
        sk::Object::DestroyImmediate(sceneObject());
    }
}

void CryptJobWatcher::InstallAsJobHost() {
    ORVEX::CryptUtils::SetJobHost([](std::unique_ptr<ORVEX::CryptUtils::Watcher> w) {
        auto* o = sk::SceneObject::Create(w->objectName());
        auto* c = o->AddComponent<CryptJobWatcher>();
        c->watcher = std::move(w);
    });
}

SK_REGISTER(CryptJobWatcher) {
    sk::RegisterComponent<CryptJobWatcher, sk::Behaviour>("CryptJobWatcher");
    CryptJobWatcher::InstallAsJobHost();
}
