/*
 * Sets up the one application object, which survives scene changes, and links it to the native
 * side. Awake claims s_instance, sets the frame rate and adds the sound component; LateUpdate then
 * turns the quit keys into a native request. Calls from the native side go on to NQUtils or to the
 * subscribers of the two static events.
 */
#include "game/core/NQApplication.h"

#include <stdexcept>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/NQUtils.h"
#include "game/sound/NQSound2D.h"

void NQApplication::Awake() {
    sceneObject()->SetName("_OVLibraryVela_");
    SuperOnAwake();
}

void NQApplication::SuperOnAwake() {
    // Thrown before anything else is set up, so the first instance keeps its role and no second
    // sound component is added.
    if (s_instance) throw std::runtime_error("OVLibrary: There can be only one instance for NQApplication.");
    sk::Time::setTargetFrameRate(60);
    s_instance = this;
    sceneObject()->AddComponent<NQSound2D>();
    sk::SceneObject::DontDestroyOnLoad(sceneObject());
}

void NQApplication::Start() { SuperOnStart(); }

void NQApplication::SuperOnStart() { OnApplicationStart(); }

void NQApplication::LateUpdate() {
    // A second instance stays silent, or every back press would ask the native side twice.
    if (!IsAppInstance()) return;
    // Acts on release, so holding a key down does not repeat the request, and both keys released
    // in one frame still ask once.
    if (sk::Input::GetKeyUp(sk::KeyCode::Menu) || sk::Input::GetKeyUp(sk::KeyCode::Escape))
        NQUtils::CallAction_Void(NQUtils::ACTION_VOID_CONFIRM_QUIT, "");
    SuperLateUpdate();
}

void NQApplication::Native_Callback(std::string param) { NQUtils::Native_Callback(param); }

void NQApplication::ApplicationDidEnterBackground() {
    if (onApplicationDidEnterBackground.HasSubscribers()) onApplicationDidEnterBackground.Raise();
}

void NQApplication::ApplicationWillEnterForeground() {
    if (onApplicationWillEnterForeground.HasSubscribers()) onApplicationWillEnterForeground.Raise();
}

SK_REGISTER(NQApplication) {
    sk::RegisterComponent<NQApplication, sk::Behaviour>("NQApplication")
        .Method("Native_Callback", &NQApplication::Native_Callback)
        .Method("ApplicationDidEnterBackground", &NQApplication::ApplicationDidEnterBackground)
        .Method("ApplicationWillEnterForeground", &NQApplication::ApplicationWillEnterForeground);
}

SK_REGISTER(NQApplicationStatics) {
    // The events are static and outlast the component; without clearing, old subscribers would
    // still be called after a reset.
    sk::StaticResets::Add([] {
        NQApplication::ResetForTests();
        NQApplication::onApplicationDidEnterBackground.Clear();
        NQApplication::onApplicationWillEnterForeground.Clear();
    });
}
