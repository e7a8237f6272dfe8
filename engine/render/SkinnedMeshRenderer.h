#pragma once
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace sk {

// The binding of a skinned mesh to its skeleton: the bones in the mesh's bone order, the root bone
// and the mesh's box in the root bone's space. It carries what moving a skin onto another skeleton
// and measuring a character need; it does not deform or draw the mesh.
// Authored fields: "bones", "rootBone", "localBounds" ({"center": [x, y, z], "extents": [x, y, z]}).
class SkinnedMeshRenderer : public Component {
public:
    std::vector<Handle<Transform>> bones;
    Handle<Transform> rootBone;
    Bounds localBounds;
};

}  // namespace sk
