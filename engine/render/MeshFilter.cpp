/*
 * Shares a mesh until mesh() is called, then swaps in a private copy and notes its address in
 * owned_, so that later calls return the same copy.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/FieldCodec.h"

namespace sk {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    // Pointing sharedMesh at another mesh makes the addresses differ, and the next call copies
    // again.
    if (!sharedMesh || owned_ != sharedMesh.get()) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        owned_ = sharedMesh.get();
    }
    return sharedMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh = std::move(mesh);
    owned_ = sharedMesh.get();
}

SK_REGISTER(MeshFilter) { RegisterComponent<MeshFilter, Component>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh); }

}  // namespace sk
