/*
 * Builds the mesh of a sprite, or of a plain coloured rectangle when there is none. ContentChanged
 * reports when an input other than rectangle or colour differs from the last build, and
 * OnPopulateMesh then picks a builder by image type. The builders work in the rect transform's
 * units and turn sprite pixels into them through pixelsPerUnit, which the preferred sizes and
 * SetNativeSize share. Texture coordinates stay inside the sprite's own part of the texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshClipper.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {
namespace {

// The sprite's texture coordinates; the whole texture while there is no texture yet.
Rect SpriteUv(const std::shared_ptr<SpriteAsset>& asset) {
    if (!asset) return {0.f, 0.f, 1.f, 1.f};
    const Sprite& s = asset->sprite();
    return s.valid() ? s.uv() : Rect{0.f, 0.f, 1.f, 1.f};
}

// Takes fractions of the given area, so it also works for a sprite that covers part of a texture:
// from an area starting at u 0.5 and 0.5 wide, the fractions 0 to 0.5 give u 0.5 to 0.75.
Rect SubRect(const Rect& uv, float x0, float y0, float x1, float y1) {
    return {uv.x + uv.width * x0, uv.y + uv.height * y0, uv.width * (x1 - x0), uv.height * (y1 - y0)};
}

}  // namespace

// Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels span 32 units. Callers divide by the result, so values of zero or less fall back to
// defaults.
float Image::pixelsPerUnit() const {
    float spritePpu = sprite ? sprite->pixelsPerUnit() : 100.f;
    Canvas* c = cachedCanvas();
    float refPpu = c ? c->referencePixelsPerUnit : 100.f;
    float ppu = spritePpu / (refPpu > 0.f ? refPpu : 100.f) * (pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f);
    return ppu > 0.f ? ppu : 1.f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    float ppu = pixelsPerUnit();
    Rect r = sprite->rect();
    // Bringing the anchors together makes the size delta the full size; with stretched anchors it
    // would be added to the parent's share.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({r.width / ppu, r.height / ppu});
    SetAllDirty();
}

const Texture* Image::mainTexture() const {
    if (!sprite) return nullptr;
    return sprite->sprite().texture.get();
}

float Image::preferredWidth() const {
    if (!sprite) return 0.f;
    // Sliced and tiled images ask only for their left and right borders, as the part between can
    // take any width. Height does the same with bottom and top.
    if (type == Type::Sliced || type == Type::Tiled) return (sprite->border().x + sprite->border().z) / pixelsPerUnit();
    return sprite->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!sprite) return 0.f;
    if (type == Type::Sliced || type == Type::Tiled) return (sprite->border().y + sprite->border().w) / pixelsPerUnit();
    return sprite->rect().height / pixelsPerUnit();
}

bool Image::ContentChanged(float) {
    Inputs now{sprite.get(), mainTexture(), type, preserveAspect, fillCenter, fillClockwise, fillMethod, fillAmount,
               pixelsPerUnit(), fillOrigin};
    // A change is reported once, since the copy is updated at the same time; the caller has to
    // rebuild on true.
    if (now == inputs_) return false;
    inputs_ = now;
    return true;
}

// Shrinks one side to keep the sprite's proportions and shares the spare room by the pivot. A 2:1
// sprite in a 100 by 100 rectangle gets height 50 and, with pivot y 0.5, moves up 25.
Rect Image::DrawingRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->rect().width <= 0.f || sprite->rect().height <= 0.f || r.width <= 0.f ||
        r.height <= 0.f)
        return r;
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    float spriteRatio = sprite->rect().width / sprite->rect().height;
    float rectRatio = r.width / r.height;
    Rect out = r;
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        out.y += (r.height - h) * pivot.y;
        out.height = h;
    } else {
        float w = r.height * spriteRatio;
        out.x += (r.width - w) * pivot.x;
        out.width = w;
    }
    return out;
}

void Image::OnPopulateMesh(Mesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Rect uv = SpriteUv(sprite);
    // Has to come before the switch, as the sliced and tiled builders use the sprite without
    // checking it.
    if (!sprite) {
        // A plain rectangle; it can still be filled (a bar of a solid colour).
        if (type == Type::Filled) PopulateFilled(mesh, r, uv);
        else AddQuad(mesh, r, uv, color);
        return;
    }
    switch (type) {
        case Type::Simple: PopulateSimple(mesh, DrawingRect(r), uv); break;
        case Type::Sliced: PopulateSliced(mesh, r, uv); break;
        case Type::Tiled: PopulateTiled(mesh, r, uv); break;
        case Type::Filled: PopulateFilled(mesh, DrawingRect(r), uv); break;
    }
}

void Image::PopulateSimple(Mesh& mesh, const Rect& r, const Rect& uv) const { AddQuad(mesh, r, uv, color); }

void Image::PopulateSliced(Mesh& mesh, const Rect& r, const Rect& uv) const {
    // Border order is left, bottom, right, top, in sprite pixels.
    Vector4 bpx = sprite->border();
    if (bpx.x <= 0.f && bpx.y <= 0.f && bpx.z <= 0.f && bpx.w <= 0.f) {
        PopulateSimple(mesh, r, uv);
        return;
    }
    const float ppu = pixelsPerUnit();
    const float sw = sprite->rect().width, sh = sprite->rect().height;
    float l = bpx.x / ppu, b = bpx.y / ppu, rr = bpx.z / ppu, t = bpx.w / ppu;
    // Borders wider than the rectangle shrink in proportion.
    if (l + rr > r.width && l + rr > 0.f) {
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving a middle of zero
        // width that the loop skips.
        float k = r.width / (l + rr);
        l *= k, rr *= k;
    }
    if (b + t > r.height && b + t > 0.f) {
        float k = r.height / (b + t);
        b *= k, t *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Texture cuts use the unshrunk pixel borders, so a squeezed corner still shows its whole
    // picture: 16 of 64 pixels is 0.25.
    const float us[4] = {0.f, bpx.x / sw, 1.f - bpx.z / sw, 1.f};
    const float vs[4] = {0.f, bpx.y / sh, 1.f - bpx.w / sh, 1.f};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            Rect q{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            if (q.width <= 0.f || q.height <= 0.f) continue;
            AddQuad(mesh, q, SubRect(uv, us[ix], vs[iy], us[ix + 1], vs[iy + 1]), color);
        }
}

void Image::PopulateTiled(Mesh& mesh, const Rect& r, const Rect& uv) const {
    const float ppu = pixelsPerUnit();
    float tw = sprite->rect().width / ppu, th = sprite->rect().height / ppu;
    if (tw <= 0.f || th <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
    float nx = std::ceil(r.width / tw), ny = std::ceil(r.height / th);
    if (nx * ny > 10000.f) {  // a tile far smaller than its rectangle: stretch rather than flood
        PopulateSimple(mesh, r, uv);
        return;
    }
    // The small tolerance keeps a rounding error from adding a sliver of a tile at the far edge.
    for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += th) {
        float h = std::min(th, r.yMax() - y);
        for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tw) {
            float w = std::min(tw, r.xMax() - x);
            // The last tile is cut, not squeezed: in a width of 250 with tiles of 100, the third
            // is 50 wide and shows half the sprite.
            AddQuad(mesh, {x, y, w, h}, SubRect(uv, 0.f, 0.f, w / tw, h / th), color);
        }
    }
}

void Image::PopulateFilled(Mesh& mesh, const Rect& r, const Rect& uv) const {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        bool fromEnd = fillOrigin == 1;
        // Filling 0.3 from the far end covers 0.7 to 1. Texture coordinates are cut by the same
        // fractions, so the picture is uncovered rather than stretched.
        float a0 = fromEnd ? 1.f - amount : 0.f, a1 = fromEnd ? 1.f : amount;
        Rect q = r;
        Rect u;
        if (horizontal) {
            q.x = r.x + r.width * a0;
            q.width = r.width * (a1 - a0);
            u = SubRect(uv, a0, 0.f, a1, 1.f);
        } else {
            q.y = r.y + r.height * a0;
            q.height = r.height * (a1 - a0);
            u = SubRect(uv, 0.f, a0, 1.f, a1);
        }
        AddQuad(mesh, q, u, color);
        return;
    }
    // Radial: a wedge from a centre, cut in the unit square that stands for the rectangle (so the
    // sides of a half-filled quarter run through the corners whatever the aspect). Clockwise fills
    // from the range's upper angle down.
    Vector2 c;
    float hi = 0.f, total = 0.f;
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // -1 becomes 3, a valid index.
    const int o = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial90) {
        total = 90.f;
        const Vector2 corners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        const float his[4] = {90.f, 0.f, 270.f, 180.f};
        c = corners[o];
        // The upper angle of the quarter that opens into the square, counted counterclockwise from
        // the x axis: corner (0, 0) covers 0 to 90, corner (0, 1) covers -90 to 0.
        hi = his[o];
    } else if (fillMethod == FillMethod::Radial180) {
        total = 180.f;
        const Vector2 centres[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        const float his[4] = {180.f, 90.f, 360.f, 270.f};
        c = centres[o];
        hi = his[o];
    } else {
        total = 360.f;
        const float his[4] = {270.f, 0.f, 90.f, 180.f};
        c = {0.5f, 0.5f};
        hi = his[o];
    }
    const float sweep = amount * total;
    // For a half-filled quarter from 0 to 90 the sweep is 45: clockwise covers 45 to 90, the other
    // way 0 to 45.
    const float from = fillClockwise ? hi - sweep : hi - total;
    const float to = fillClockwise ? hi : hi - total + sweep;
    MeshClipper::Polygon poly, scratch;
    auto corner = [&](float u, float v) { return MeshClipper::Vertex{{u, v, 0.f}, {u, v}, color}; };
    // The mesh may already hold vertices; those before this index must not be remapped at the end.
    const std::size_t first = mesh.vertices.size();
    // Pieces of at most 90 degrees, each the square cut by the wedge's two sides.
    for (float a = from; a < to - 1e-4f; a += 90.f) {
        // Two half planes together cannot describe a wedge wider than 180 degrees, so a full
        // circle is built from four quarters.
        float b = std::min(a + 90.f, to);
        poly = {corner(0.f, 0.f), corner(0.f, 1.f), corner(1.f, 1.f), corner(1.f, 0.f)};
        float ax = std::cos(a * kDeg2Rad), ay = std::sin(a * kDeg2Rad);
        float bx = std::cos(b * kDeg2Rad), by = std::sin(b * kDeg2Rad);
        // Left of the side at angle a: cross(dirA, p - c) >= 0; right of the side at b: cross(p - c, dirB) >= 0.
        MeshClipper::ClipHalfPlane(poly, -ay, ax, ay * c.x - ax * c.y, scratch);
        // For a wedge from 0 to 45 at corner (0, 0), the first cut keeps y >= 0 and this one keeps
        // y <= x. It is skipped if the first left less than a triangle.
        if (poly.size() >= 3) MeshClipper::ClipHalfPlane(poly, by, -bx, -by * c.x + bx * c.y, scratch);
        MeshClipper::AppendFan(poly, mesh);
    }
    for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
        Vector3& p = mesh.vertices[i];
        Vector2& t = mesh.uv[i];
        // Positions are still in the unit square here, so texture coordinates must be taken before
        // the next line overwrites them. The point (0.5, 1) in a 200 by 100 rectangle at the
        // origin becomes (100, 100).
        t = {uv.x + uv.width * p.x, uv.y + uv.height * p.y};
        p = {r.x + r.width * p.x, r.y + r.height * p.y, 0.f};
    }
}

SK_REGISTER(Image) {
    RegisterComponent<Image, MaskableGraphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in content
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

}  // namespace sk::ui
