#pragma once
#include "support/FakeNativeClass.h"
#include "support/TestWorld.h"

namespace sk::test {

// Clears what the game keeps in statics between runs (tests that cannot be a GameWorld use it).
void ResetGameStatics();

// A TestWorld with the game's statics cleared, the frame's platform steps installed and a recording
// fake in place of the native library. `UseGameAssets()` reads the game's real content.
class GameWorld : public TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    void UseGameAssets();

    FakeNativeClass* native_ = nullptr;
};

}  // namespace sk::test
