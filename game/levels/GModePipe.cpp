#include "game/levels/GModePipe.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "game/levels/PipeSoftDrag.h"

// Collected on creation: the mode is authored switched off, and the handles must be locked before
// the player can touch them.
void GModePipe::Awake() {
    PipeSoft.clear();
    for (PipeSoftDrag* drag : sceneObject()->GetComponentsInChildren<PipeSoftDrag>()) PipeSoft.emplace_back(drag);
    EnablePipeDrag(false);
}

void GModePipe::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    EnablePipeDrag(true);
}

void GModePipe::End(std::string key) {
    GModeBase::End(std::move(key));
    EnablePipeDrag(false);
}

void GModePipe::EnablePipeDrag(bool enable) {
    for (auto& drag : PipeSoft)
        if (drag) drag->SetEnabled(enable);
}

SK_REGISTER(GModePipe) { sk::RegisterComponent<GModePipe, GModeBase>("GModePipe"); }
