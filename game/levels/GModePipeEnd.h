#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/levels/PipeFluid.h"

class GModePipe;
class PipeHeaderBase;

// The result key an outlet gives for one kind of fluid.
struct PipeEnd {
    PipeFluid::FluidType type = PipeFluid::FluidType::Green;
    std::string key;
};

// An outlet of a plumbing puzzle: once fluid has flowed out of it for `TimeToOver` seconds without a
// break, the fluid's kind picks the key the mode ends with. It decides once.
class GModePipeEnd : public sk::Behaviour {
public:
    sk::Handle<GModePipe> modePipe;
    sk::Handle<PipeHeaderBase> pipeHeader;
    float TimeToOver = 2.f;
    std::vector<PipeEnd> Ends;
    float nowTime = 0.f;

    void Start() override;
    void Update() override;
};
