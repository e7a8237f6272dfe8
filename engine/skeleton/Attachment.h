#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Atlas.h"

namespace sk {

class Bone;
class Slot;

// What a slot shows: a picture from an atlas region, placed on the slot's bone.
class Attachment : public std::enable_shared_from_this<Attachment> {
public:
    enum class Kind { Region, Mesh };
    virtual ~Attachment() = default;

    std::string name;
    std::string path;  // the atlas region's name (the attachment's name when authored without one)
    Color color = Color::white();
    const AtlasRegion* region = nullptr;
    const AtlasPage* page = nullptr;

    virtual Kind kind() const = 0;
    // A copy that shows `newRegion` instead, at the same place and size (see the implementations).
    virtual std::shared_ptr<Attachment> CopyWithRegion(const AtlasRegion& newRegion, const AtlasPage& newPage,
                                                       const std::string& newName) const = 0;
};

// A rectangle: centred at (x, y) on the bone, turned by `rotation` degrees and scaled.
class RegionAttachment : public Attachment {
public:
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // The four corners in bone space (bottom-left, top-left, top-right, bottom-right) and their uvs.
    Vector2 offsets[4];
    Vector2 uvs[4];

    Kind kind() const override { return Kind::Region; }
    void SetRegion(const AtlasRegion& r, const AtlasPage& p);
    // Recomputes `offsets` from the placement, the size and the region's trimmed edges.
    void UpdateOffsets();
    // The corners in skeleton space through the bone's world transform.
    void ComputeWorldVertices(const Bone& bone, Vector2 out[4]) const;
    std::shared_ptr<Attachment> CopyWithRegion(const AtlasRegion& newRegion, const AtlasPage& newPage,
                                               const std::string& newName) const override;
    // A region attachment showing the region at its original size times `scale`, unturned.
    static std::shared_ptr<RegionAttachment> FromRegion(const AtlasRegion& r, const AtlasPage& p, const std::string& name,
                                                        float scale);
};

// A triangle mesh over a region. Unweighted vertices are x, y pairs in the slot's bone space; weighted
// ones list, per vertex, a bone count and then (bone index, x, y, weight) per bone, x and y in that
// bone's space. Deform keys hold offsets for the x, y pairs in the same order.
class MeshAttachment : public Attachment {
public:
    bool weighted = false;
    std::vector<float> vertices;  // see above
    int deformLength = 0;         // floats a deform key holds
    int worldVerticesLength = 0;  // 2 per vertex
    std::vector<float> regionUVs;  // 0..1 over the region, 2 per vertex
    std::vector<float> uvs;        // on the page
    std::vector<unsigned> triangles;
    int hullLength = 0;
    float width = 0, height = 0;
    // A linked mesh shares its root parent's geometry with a region of its own.
    std::shared_ptr<const MeshAttachment> parentMesh;

    Kind kind() const override { return Kind::Mesh; }
    void SetRegion(const AtlasRegion& r, const AtlasPage& p);
    void UpdateUVs();
    // The mesh whose geometry (and whose deform keys) this one uses: itself, or its root parent.
    const MeshAttachment& geometry() const { return parentMesh ? *parentMesh : *this; }
    // Skeleton-space positions, with the slot's deform offsets when it has them.
    void ComputeWorldVertices(const Slot& slot, std::vector<float>& out) const;
    std::shared_ptr<Attachment> CopyWithRegion(const AtlasRegion& newRegion, const AtlasPage& newPage,
                                               const std::string& newName) const override;
    // A linked mesh over `root` (or over its root parent: links never chain).
    static std::shared_ptr<MeshAttachment> LinkedTo(std::shared_ptr<const MeshAttachment> root, const std::string& name);
};

}  // namespace sk
