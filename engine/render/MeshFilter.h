#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace sk {

// The mesh a mesh renderer on the same object draws. Meshes are built from code.
class MeshFilter : public Component {
public:
    // Shared with whoever else holds it (clones of this object keep it too).
    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own mesh: a copy of the shared one made on first use (an empty mesh when there
    // is none), so that changing it changes only this object.
    const std::shared_ptr<Mesh>& mesh();
    // Shows `mesh` as this filter's own.
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    Mesh* owned_ = nullptr;  // which sharedMesh is this filter's own copy
};

}  // namespace sk
