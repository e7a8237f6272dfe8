#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The developer's reusable application base: one instance, 60 frames per second, owns the sound player,
// survives scene changes, and is the object "_OVLibraryVela_" the native library sends its messages to.
class NQApplication : public sk::Behaviour {
public:
    enum class MoreGameEvent { Show = 0, Close = 1, Selected = 2 };

    static NQApplication* AppInstance() { return s_instance.get(); }
    static inline sk::Event<> onApplicationDidEnterBackground;
    static inline sk::Event<> onApplicationWillEnterForeground;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Called by the native library by message.
    void Native_Callback(std::string param);
    void ApplicationDidEnterBackground();
    void ApplicationWillEnterForeground();

    virtual void SuperOnAwake();
    virtual void SuperOnStart();
    virtual void SuperLateUpdate() {}
    virtual void OnApplicationStart() {}
    virtual void OnMoreGameEvent(MoreGameEvent event) {}

    // True for the instance in charge (a second one never is).
    bool IsAppInstance() const { return s_instance.get() == this; }
    static void ResetForTests() { s_instance.reset(); }

protected:
    static inline sk::Handle<NQApplication> s_instance;
};
