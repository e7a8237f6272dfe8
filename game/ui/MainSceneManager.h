#pragma once
#include "engine/core/SceneObject.h"
#include "game/levels/PBase.h"

// The manager of the menu scene: shows the backdrop from before the room opens, or the one from then on.
class MainSceneManager : public PBase {
public:
    sk::Handle<sk::SceneObject> Root_Pre;
    sk::Handle<sk::SceneObject> Root_After;

    static MainSceneManager* Instance() { return s_instance.get(); }
    static void ResetForTests();

protected:
    void SuperAwake() override;

private:
    static inline sk::Handle<MainSceneManager> s_instance;
};
