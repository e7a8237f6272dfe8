#pragma once
#include <vector>

#include "game/levels/PipeHeaderBase.h"

// A splitter: fluid entering here runs along several fixed paths at once, each ending at the pipe
// end on its last point.
class PipeHeaderPath : public PipeHeaderBase {
public:
    struct Path {
        std::vector<sk::Handle<sk::Transform>> points;
    };

    std::vector<Path> m_Paths;
    std::vector<sk::Handle<PipeFluid>> flows;

    void OpenFuild(HeaderState state, PipeFluid::FluidType type) override;
    void CloseFuild(bool forceClose) override;
};
