/*
 * Places atlas pictures on bones, either as rectangles or as meshes. SetRegion ties an attachment
 * to its part of a page and prepares the texture coordinates; ComputeWorldVertices then turns
 * stored local points into world positions through the bones. Region and page are kept by address,
 * so the atlas must outlive the attachments. CopyWithRegion makes the same shape show another
 * picture.
 */
#include "engine/skeleton/Attachment.h"

#include <cmath>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

namespace sk {

void RegionAttachment::SetRegion(const AtlasRegion& r, const AtlasPage& p) {
    region = &r;
    page = &p;
    if (r.rotate) {
        // Turned clockwise on the page: the picture's left edge lies along the packed rectangle's top.
        uvs[0] = {r.u, r.v2};
        uvs[1] = {r.u2, r.v2};
        uvs[2] = {r.u2, r.v};
        uvs[3] = {r.u, r.v};
    } else {
        // The corners run bottom-left, top-left, top-right, bottom-right, the same order as
        // offsets; the two arrays must stay in step.
        uvs[0] = {r.u, r.v};
        uvs[1] = {r.u, r.v2};
        uvs[2] = {r.u2, r.v2};
        uvs[3] = {r.u2, r.v};
    }
    UpdateOffsets();
}

// Works out the four corners in the bone's space: scale first, then rotation, then the shift by x
// and y. ComputeWorldVertices reads only these results, so call this again after changing the
// size, scale, rotation or position.
void RegionAttachment::UpdateOffsets() {
    float left = -width / 2 * scaleX, bottom = -height / 2 * scaleY;
    float right = -left, top = -bottom;
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        // Trimmed edges: the packed pixels cover only part of the original rectangle.
        const float sx = width / static_cast<float>(region->originalWidth) * scaleX;
        const float sy = height / static_cast<float>(region->originalHeight) * scaleY;
        // With a size of 124 x 164 equal to the original, offset 2, 2 and packed pixels of 120 x
        // 160, left goes from -62 to -60 and right becomes 60; bottom becomes -80 and top 80.
        left += static_cast<float>(region->offsetX) * sx;
        bottom += static_cast<float>(region->offsetY) * sy;
        right = left + static_cast<float>(region->width) * sx;
        top = bottom + static_cast<float>(region->height) * sy;
    }
    const float r = rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    auto place = [&](float lx, float ly) { return Vector2{x + lx * cs - ly * sn, y + lx * sn + ly * cs}; };
    offsets[0] = place(left, bottom);
    offsets[1] = place(left, top);
    offsets[2] = place(right, top);
    offsets[3] = place(right, bottom);
}

void RegionAttachment::ComputeWorldVertices(const Bone& bone, Vector2 out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = bone.LocalToWorld(offsets[i]);
}

std::shared_ptr<Attachment> RegionAttachment::CopyWithRegion(const AtlasRegion& newRegion, const AtlasPage& newPage,
                                                             const std::string& newName) const {
    // Width and height are copied too, so the new picture is fitted to the old one's rectangle.
    auto copy = std::make_shared<RegionAttachment>(*this);
    copy->name = newName;
    copy->path = newRegion.name;
    copy->SetRegion(newRegion, newPage);
    return copy;
}

std::shared_ptr<RegionAttachment> RegionAttachment::FromRegion(const AtlasRegion& r, const AtlasPage& p,
                                                               const std::string& name, float scale) {
    auto a = std::make_shared<RegionAttachment>();
    a->name = name;
    a->path = r.name;
    a->width = static_cast<float>(r.originalWidth) * scale;
    a->height = static_cast<float>(r.originalHeight) * scale;
    // Must follow the width and height, which the corner calculation reads.
    a->SetRegion(r, p);
    return a;
}

void MeshAttachment::SetRegion(const AtlasRegion& r, const AtlasPage& p) {
    region = &r;
    page = &p;
    UpdateUVs();
}

// Maps coordinates within the picture onto its place on the page. With u 0..0.5 and v 0..0.25, the
// point (0.2, 0.6) lands at (0.1, 0.15), or at (0.3, 0.2) when the picture is packed turned.
void MeshAttachment::UpdateUVs() {
    const std::vector<float>& source = geometry().regionUVs;
    uvs.resize(source.size());
    if (!region) return;
    const float du = region->u2 - region->u, dv = region->v2 - region->v;
    for (std::size_t i = 0; i + 1 < source.size(); i += 2) {
        const float ru = source[i], rv = source[i + 1];
        if (region->rotate) {
            uvs[i] = region->u + rv * du;
            uvs[i + 1] = region->v2 - ru * dv;
        } else {
            uvs[i] = region->u + ru * du;
            uvs[i + 1] = region->v + rv * dv;
        }
    }
}

void MeshAttachment::ComputeWorldVertices(const Slot& slot, std::vector<float>& out) const {
    const MeshAttachment& g = geometry();
    const std::vector<float>& deform = slot.deform;
    // A deform list of any other length does not fit this mesh and is ignored.
    const bool deformed = static_cast<int>(deform.size()) == g.deformLength;
    out.resize(static_cast<std::size_t>(g.worldVerticesLength));
    if (!g.weighted) {
        const Bone& bone = slot.bone();
        for (std::size_t i = 0; i + 1 < g.vertices.size(); i += 2) {
            Vector2 local{g.vertices[i], g.vertices[i + 1]};
            if (deformed) local = {local.x + deform[i], local.y + deform[i + 1]};
            const Vector2 w = bone.LocalToWorld(local);
            out[i] = w.x;
            out[i + 1] = w.y;
        }
        return;
    }
    // Weighted: each vertex is the weighted sum of its bones' world positions for it.
    const std::vector<Bone>* bones = slot.skeletonBones();
    // v walks the packed vertex data and f the deform list. Each vertex is a bone count followed
    // by bone index, x, y and weight for each bone, so one with 2 bones takes 9 floats. The deform
    // list has an x, y pair per bone entry, here 4 floats.
    std::size_t v = 0, f = 0;
    for (std::size_t o = 0; o + 1 < out.size(); o += 2) {
        const int count = static_cast<int>(g.vertices[v++]);
        float wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, v += 4, f += 2) {
            const Bone& bone = (*bones)[static_cast<std::size_t>(g.vertices[v])];
            Vector2 local{g.vertices[v + 1], g.vertices[v + 2]};
            if (deformed) local = {local.x + deform[f], local.y + deform[f + 1]};
            const Vector2 w = bone.LocalToWorld(local);
            const float weight = g.vertices[v + 3];
            // Weights are not normalized here, so they should add up to 1. World x positions 20
            // and 24 with weights 0.75 and 0.25 give 15 + 6 = 21.
            wx += w.x * weight;
            wy += w.y * weight;
        }
        out[o] = wx;
        out[o + 1] = wy;
    }
}

std::shared_ptr<Attachment> MeshAttachment::CopyWithRegion(const AtlasRegion& newRegion, const AtlasPage& newPage,
                                                           const std::string& newName) const {
    // shared_from_this needs this mesh to be owned by a shared_ptr already.
    auto root = parentMesh ? parentMesh : std::static_pointer_cast<const MeshAttachment>(shared_from_this());
    auto copy = LinkedTo(root, newName);
    copy->path = newRegion.name;
    // LinkedTo took the root's colour, which may differ from this mesh's own.
    copy->color = color;
    copy->SetRegion(newRegion, newPage);
    return copy;
}

// Makes a mesh that refers to the root instead of copying its vertices, and keeps the root alive.
// Climbing to the topmost mesh first keeps links one level deep. The result has no region until
// SetRegion is called.
std::shared_ptr<MeshAttachment> MeshAttachment::LinkedTo(std::shared_ptr<const MeshAttachment> root, const std::string& name) {
    while (root->parentMesh) root = root->parentMesh;
    auto m = std::make_shared<MeshAttachment>();
    m->name = name;
    m->path = name;
    m->color = root->color;
    m->width = root->width;
    m->height = root->height;
    // Moved last, because the lines above still read from root.
    m->parentMesh = std::move(root);
    return m;
}

}  // namespace sk
