#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/core/CryptUtils.h"

// Carries one worker job of the crypt utilities on a scene object of its own: starts the worker when
// first active, checks it every frame, and once it has ended delivers the result and removes the object.
class CryptJobWatcher : public sk::Behaviour {
public:
    std::unique_ptr<ORVEX::CryptUtils::Watcher> watcher;

    void Start() override;
    void Update() override;

    // Puts every new job on such an object (installed at start-up).
    static void InstallAsJobHost();
};
