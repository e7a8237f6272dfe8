#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/levels/GModeBase.h"

class PipeSoftDrag;

// The plumbing puzzle: the soft hoses under this object can be dragged only while the mode runs.
// Its outlets (GModePipeEnd) end it.
class GModePipe : public GModeBase {
public:
    std::vector<sk::Handle<PipeSoftDrag>> PipeSoft;

    void Awake() override;
    void Begin(FinishCallback onFinish) override;
    void End(std::string key) override;
    void EnablePipeDrag(bool enable);
};
