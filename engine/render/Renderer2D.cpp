/*
 * Turns quads, sprites and meshes into world-space vertices on the CPU and sends them to OpenGL ES
 * in batches. Each draw captures the current state, and Prepare flushes the pending batch if that
 * state differs or the batch would grow too large; the vertices are then appended. Flush applies
 * the batch's state, streams both arrays into ring buffers and issues one indexed draw. Target,
 * viewport and view-projection are not part of a batch's state, so their setters flush first,
 * before the change can affect draws already queued.
 */
#include "engine/render/Renderer2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace sk {
namespace {

// Three position floats, two uv floats and four colour bytes: 12 + 8 + 4. Padding would break the
// four-byte colour copies and the stride.
static_assert(sizeof(Renderer2D::Vertex) == 24, "the vertex layout below assumes 24 bytes");

// Bounds one batch's buffers; a single mesh larger than this still goes out whole.
constexpr std::size_t kMaxBatchVertices = 16384;

GLenum ToGl(StencilCompare c) {
    switch (c) {
        case StencilCompare::Always: return GL_ALWAYS;
        case StencilCompare::Never: return GL_NEVER;
        case StencilCompare::Equal: return GL_EQUAL;
        case StencilCompare::NotEqual: return GL_NOTEQUAL;
        case StencilCompare::Less: return GL_LESS;
        case StencilCompare::LessEqual: return GL_LEQUAL;
        case StencilCompare::Greater: return GL_GREATER;
        case StencilCompare::GreaterEqual: return GL_GEQUAL;
    }
    return GL_ALWAYS;
}

GLenum ToGl(StencilOp op) {
    switch (op) {
        case StencilOp::Keep: return GL_KEEP;
        case StencilOp::Zero: return GL_ZERO;
        case StencilOp::Replace: return GL_REPLACE;
        // GL_INCR and GL_DECR clamp instead of wrapping: an 8-bit stencil stays at 255 going up
        // and at 0 going down.
        case StencilOp::Increment: return GL_INCR;
        case StencilOp::Decrement: return GL_DECR;
        case StencilOp::Invert: return GL_INVERT;
    }
    return GL_KEEP;
}

// The upper three rows of a matrix stored column first, with the translation in m[3]. The bottom
// row is ignored, so w is taken as 1 and a projection must not be passed here.
struct Affine {
    float a, b, c, d, e, f, g, h, i, tx, ty, tz;
    explicit Affine(const Matrix4x4& m)
        : a(m.m[0][0]), b(m.m[1][0]), c(m.m[2][0]), d(m.m[0][1]), e(m.m[1][1]), f(m.m[2][1]),
          g(m.m[0][2]), h(m.m[1][2]), i(m.m[2][2]), tx(m.m[3][0]), ty(m.m[3][1]), tz(m.m[3][2]) {}
    void Apply(float x, float y, float z, Renderer2D::Vertex& v) const {
        v.x = a * x + b * y + c * z + tx;
        v.y = d * x + e * y + f * z + ty;
        v.z = g * x + h * y + i * z + tz;
    }
};

}  // namespace

// The heads can be set from the capacities because those are declared earlier in the class and so
// are already initialised.
Renderer2D::Renderer2D(GraphicsDevice& device)
    : device_(device), vertexHead_(vertexCapacity_ + 1), indexHead_(indexCapacity_ + 1) {
    generation_ = GraphicsDevice::contextGeneration();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is recorded in the vertex array object, so it has to be made while
    // vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    // Room for 1024 quads, at 4 vertices and 6 indices each, before the vectors have to grow.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer2D::~Renderer2D() {
    // After a context change these names belong to nobody or to new objects, and deleting them
    // could destroy another owner's buffers.
    if (generation_ != GraphicsDevice::contextGeneration()) return;
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// The view-projection is not reset, so a pass has to set its own. Draws left over from before
// still go to the old target when SetTarget flushes, but count in the new stats.
void Renderer2D::Begin(RenderTexture* target) {
    stats_ = {};
    blend_ = BlendMode::Alpha;
    stencil_ = StencilState::Disabled();
    shaderOverride_ = nullptr;
    properties_[0] = properties_[1] = nullptr;
    masking_ = false;
    SetTarget(target);
}

void Renderer2D::SetTarget(RenderTexture* target) {
    Flush();
    if (target && !target->valid()) {
        Log::Error("Renderer2D: that render texture is not usable; drawing to the frame instead");
        target = nullptr;
    }
    // Not owned: the texture must outlive its time as the target, since the size queries read it
    // too.
    target_ = target;
    if (target_) target_->Bind();
    else device_.BindDefaultTarget();
    SetViewport(0, 0, targetWidth(), targetHeight());
}

int Renderer2D::targetWidth() const { return target_ ? target_->width() : device_.width(); }
int Renderer2D::targetHeight() const { return target_ ? target_->height() : device_.height(); }

void Renderer2D::SetViewport(int x, int y, int width, int height) {
    Flush();
    // Negative sizes become 0, because glViewport and glScissor reject them with an error and
    // would keep the old rectangle.
    viewport_[0] = x, viewport_[1] = y, viewport_[2] = std::max(width, 0), viewport_[3] = std::max(height, 0);
    glViewport(x, y, viewport_[2], viewport_[3]);
}

// glClear ignores the viewport; the scissor keeps a camera's clear inside its own rectangle.
static void ClearInside(const int viewport[4], GLbitfield bits) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClear(bits);
    // Draws here do not set a scissor, so one left on would cut them to the last cleared
    // rectangle.
    glDisable(GL_SCISSOR_TEST);
}

void Renderer2D::SetViewProjection(const Matrix4x4& viewProjection) {
    Flush();
    viewProjection_ = viewProjection;
}

void Renderer2D::Clear(const Color& color, std::uint8_t stencil) {
    Flush();
    // glClear obeys the write masks, so both are opened fully first; a masked channel or stencil
    // bit would keep its old value.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // Premultiplied like the rest of the target: red at alpha 0.5 is cleared to (0.5, 0, 0, 0.5).
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClearStencil(stencil);
    ClearInside(viewport_, GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer2D::ClearStencil(std::uint8_t stencil) {
    Flush();
    glStencilMask(0xFF);
    glClearStencil(stencil);
    ClearInside(viewport_, GL_STENCIL_BUFFER_BIT);
    ++stats_.stencilClears;
}

void Renderer2D::WarmUp() {
    Begin();
    // One unit is one target pixel, so the 2 x 2 rectangles below cover real pixels and the driver
    // has fragments to shade.
    SetViewProjection(Ortho(0.f, static_cast<float>(targetWidth()), 0.f, static_cast<float>(targetHeight())));
    const Texture* white = device_.whiteTexture().get();
    const Texture bilinear(1, 1, TextureFilter::Bilinear);
    const Rect px{0.f, 0.f, 2.f, 2.f};
    auto drawAll = [&] {
        DrawQuad(white, Matrix4x4::identity(), px, Color::white());
        DrawQuad(&bilinear, Matrix4x4::identity(), px, Color::white());
        DrawRect(Matrix4x4::identity(), px, Color::white());
        // Flushing here forces a real draw call under each state set below, and means no queued
        // batch still refers to the local bilinear texture when it is destroyed.
        Flush();
    };
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Opaque}) {
        SetBlend(blend);
        drawAll();
    }
    SetBlend(BlendMode::Alpha);
    // The canvases' masks (a reference written, then tested) and the cameras' (counted up and down).
    BeginMask(1);
    drawAll();
    EndMask();
    for (const StencilState& test : {StencilState::Inside(1), StencilState::Outside(1)}) {
        SetStencil(test);
        drawAll();
    }
    for (StencilOp op : {StencilOp::Increment, StencilOp::Decrement}) {
        BeginMask({true, StencilCompare::Always, 0, 0xFF, 0xFF, op}, 0.01f);
        drawAll();
        EndMask();
    }
    for (StencilCompare compare : {StencilCompare::LessEqual, StencilCompare::Equal}) {
        // The write mask of 0 makes this a pure test that leaves the stencil as the masks above
        // wrote it.
        SetStencil({true, compare, 1, 0xFF, 0x00, StencilOp::Keep});
        drawAll();
    }
    SetStencil(StencilState::Disabled());
    // Wipes the test quads and returns the stencil to 0.
    Clear(Color::black());
    End();
    stats_ = {};
}

// Setters like this one do not flush. The state is compared at the next draw, so changing it and
// changing it back between two draws does not split the batch.
void Renderer2D::SetBlend(BlendMode blend) { blend_ = blend; }

// During a mask the new state is only stored, and EndMask puts it into force; applying it at once
// would stop the mask from being written.
void Renderer2D::SetStencil(const StencilState& stencil) {
    if (masking_) stencilBeforeMask_ = stencil;
    else stencil_ = stencil;
}

void Renderer2D::SetShader(const Shader* shader) { shaderOverride_ = shader; }

void Renderer2D::BeginMask(std::uint8_t reference, float alphaCutoff) {
    BeginMask(StencilState::Write(reference), alphaCutoff);
}

void Renderer2D::BeginMask(const StencilState& write, float alphaCutoff) {
    // Saved only on the first call: a second BeginMask before EndMask changes the write but still
    // returns to the state from before the mask.
    if (!masking_) stencilBeforeMask_ = stencil_;
    masking_ = true;
    maskCutoff_ = alphaCutoff;
    stencil_ = write;
}

void Renderer2D::SetProperties(const ShaderProperties* first, const ShaderProperties* second) {
    // A set without uniforms counts as none, so it does not split a batch. Sets are compared by
    // address, so two objects with equal values still do.
    properties_[0] = first && first->hasUniforms() ? first : nullptr;
    properties_[1] = second && second->hasUniforms() ? second : nullptr;
}

void Renderer2D::EndMask() {
    if (!masking_) return;
    masking_ = false;
    stencil_ = stencilBeforeMask_;
}

// A mask takes precedence over a custom shader. Both fall back to the white texture, since their
// shaders may sample one, while the built-in path picks the untextured shader instead. Property
// sets travel only with a custom shader; elsewhere they are left out and do not split batches.
Renderer2D::BatchState Renderer2D::StateFor(const Texture* texture) const {
    BatchState s;
    s.blend = blend_;
    s.stencil = stencil_;
    ShaderLibrary& shaders = device_.shaders();
    if (masking_) {
        s.texture = texture ? texture : device_.whiteTexture().get();
        s.shader = &shaders.spriteMask();
        s.colorWrite = false;
        s.alphaCutoff = maskCutoff_;
    } else if (shaderOverride_) {
        s.texture = texture ? texture : device_.whiteTexture().get();
        s.shader = shaderOverride_;
        s.properties[0] = properties_[0];
        s.properties[1] = properties_[1];
    } else {
        s.texture = texture;
        s.shader = texture ? &shaders.sprite() : &shaders.solid();
    }
    return s;
}

// Flushes before batch_ is overwritten, as Flush draws with the old state. The limit is inclusive:
// 4096 quads make exactly 16384 vertices and go out together, and the next quad starts a new
// batch.
void Renderer2D::Prepare(const BatchState& state, std::size_t vertexCount) {
    if (!vertices_.empty() && (!(state == batch_) || vertices_.size() + vertexCount > kMaxBatchVertices)) Flush();
    batch_ = state;
}

// Multiplies by alpha, then rounds to bytes. For (1, 0.5, 0, 0.5), red is 0.5 * 255 + 0.5 = 128,
// green is 0.25 * 255 + 0.5 = 64 after truncation and alpha is 128, giving 0x80004080.
std::uint32_t Renderer2D::PackColor(const Color& c) {
    const float a = Mathf::Clamp01(c.a);
    auto q = [](float v) { return static_cast<std::uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    // Little-endian byte order r, g, b, a as the vertex layout reads them.
    return q(c.r * a) | (q(c.g * a) << 8) | (q(c.b * a) << 16) | (q(a) << 24);
}

void Renderer2D::DrawQuad(const Texture* texture, const Matrix4x4& transform, const Rect& rect, const Rect& uv,
                          const Color& tint) {
    Prepare(StateFor(texture), 4);
    const std::uint32_t color = PackColor(tint);
    const Affine m(transform);
    // Read after Prepare, which may have emptied vertices_; an earlier value could point past the
    // new batch.
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    const float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
    const float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    const float corners[4][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (const auto& c : corners) {
        Vertex v;
        m.Apply(c[0], c[1], 0.f, v);
        v.u = c[2];
        v.v = c[3];
        std::memcpy(&v.r, &color, 4);
        vertices_.push_back(v);
    }
    // Two triangles sharing the diagonal from the first corner to the third. The second quad of a
    // batch has base 4 and adds 4, 5, 6, 6, 7, 4.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    ++stats_.quads;
}

void Renderer2D::DrawSprite(const Sprite& sprite, const Matrix4x4& transform, const Color& tint, bool flipX,
                            bool flipY) {
    if (!sprite.valid()) return;
    Rect bounds = sprite.bounds();
    Rect uv = sprite.uv();
    // Mirrors the rectangle about x = 0, the pivot, and reads the texture backwards. Bounds from
    // -1 to 2 become -2 to 1, and a uv start of 0.25 with width 0.5 becomes 0.75 with width -0.5.
    if (flipX) {
        bounds.x = -bounds.xMax();
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    if (flipY) {
        bounds.y = -bounds.yMax();
        uv.y += uv.height;
        uv.height = -uv.height;
    }
    DrawQuad(sprite.texture.get(), transform, bounds, uv, tint);
}

void Renderer2D::DrawSliced(const Sprite& sprite, const Matrix4x4& transform, const Rect& rect, const Color& tint,
                            float unitsPerPixel, bool fillCenter) {
    if (!sprite.valid()) return;
    // Written as a negated test so that NaN also takes the default, along with zero and negative
    // values.
    if (!(unitsPerPixel > 0.f)) unitsPerPixel = 1.f / sprite.pixelsPerUnit;
    const Vector4& b = sprite.border;
    float left = b.x * unitsPerPixel, right = b.z * unitsPerPixel;
    float bottom = b.y * unitsPerPixel, top = b.w * unitsPerPixel;
    // Borders of 30 and 10 in a rect 20 wide are scaled by 0.5 to 15 and 5, which leaves no middle
    // column. The second test keeps the division away from a zero sum when the rect's width is
    // negative.
    if (left + right > rect.width && left + right > 0.f) {
        const float k = rect.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.f) {
        const float k = rect.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const Rect uv = sprite.uv();
    const float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    // Uses the full border in pixels even when the drawn border was shrunk, so a corner is
    // squeezed rather than cropped. A 16-pixel border on a 64-pixel texture takes 0.25 of the uv
    // range.
    const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
            // Drops the cells of absent borders and of a middle that shrank to nothing.
            if (w <= 0.f || h <= 0.f) continue;
            DrawQuad(sprite.texture.get(), transform, {xs[col], ys[row], w, h},
                     {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, tint);
        }
}

void Renderer2D::DrawMesh(const Mesh& mesh, const Texture* texture, const Matrix4x4& transform, const Color& tint) {
    if (mesh.triangles.empty()) return;
    // The loop below indexes uv and colors by vertex number with no checks of its own, so the mesh
    // has to pass here first.
    if (std::string problem = mesh.Validate(); !problem.empty()) {
        // Logged once while the same mesh keeps failing, not on every frame. The pointer is only
        // compared, never followed, so the mesh may be gone by then.
        if (lastBadMesh_ != &mesh) Log::Error("Renderer2D: mesh not drawn: " + problem);
        lastBadMesh_ = &mesh;
        return;
    }
    Prepare(StateFor(texture), mesh.vertices.size());
    const Affine m(transform);
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t tintColor = PackColor(tint);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vertex v;
        const Vector3& p = mesh.vertices[i];
        m.Apply(p.x, p.y, p.z, v);
        if (mesh.uv.empty()) v.u = v.v = 0.f;
        else v.u = mesh.uv[i].x, v.v = mesh.uv[i].y;
        std::uint32_t color = tintColor;
        if (!mesh.colors.empty()) {
            const Color& c = mesh.colors[i];
            // Multiplied before packing, so clamping and rounding apply to the product and not to
            // each factor.
            color = PackColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
        std::memcpy(&v.r, &color, 4);
        vertices_.push_back(v);
    }
    // Mesh indices count from the mesh's first vertex. After two quads in the batch base is 8, so
    // a triangle 0, 1, 2 becomes 8, 9, 10.
    for (std::uint32_t index : mesh.triangles) indices_.push_back(base + index);
}

void Renderer2D::ApplyState(const BatchState& s) {
    // Must come first: glUniform calls write to the program in use. A negative location means the
    // shader lacks that uniform, and it is skipped.
    s.shader->Use();
    if (s.shader->viewProjectionLocation() >= 0)
        glUniformMatrix4fv(s.shader->viewProjectionLocation(), 1, GL_FALSE, &viewProjection_.m[0][0]);
    if (s.shader->alphaCutoffLocation() >= 0) glUniform1f(s.shader->alphaCutoffLocation(), s.alphaCutoff);
    if (s.shader->textureLocation() >= 0) glUniform1i(s.shader->textureLocation(), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture ? s.texture->id() : 0);
    // Unit 0 holds the draw's own texture, so the property sets start at 1. They are applied in
    // order, which lets the second override the first.
    int unit = 1;
    for (const ShaderProperties* p : s.properties)
        if (p) p->Apply(*s.shader, unit);

    switch (s.blend) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Colours already carry their alpha, so the source factor is one. A premultiplied 0.25
            // at alpha 0.5 over 0.8 gives 0.25 + 0.8 * 0.5 = 0.65.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
    }
    const GLboolean cw = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(cw, cw, cw, cw);
    if (s.stencil.enabled) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(ToGl(s.stencil.compare), s.stencil.reference, s.stencil.readMask);
        // Only fragments that pass the test change the stencil; the two failure cases keep the
        // stored value.
        glStencilOp(GL_KEEP, GL_KEEP, ToGl(s.stencil.pass));
        glStencilMask(s.stencil.writeMask);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

// Vertices and indices stream through ring buffers: each batch writes past the previous one without
// waiting for the GPU (unsynchronized), and a full ring is orphaned for fresh storage. Re-specifying
// one buffer per draw call instead makes software drivers finish every earlier draw first.
bool Renderer2D::Stream(unsigned buffer, unsigned target, std::size_t& head, std::size_t capacity, const void* data,
                        std::size_t bytes, std::size_t& offset) {
    glBindBuffer(target, buffer);
    if (head + bytes > capacity) {
        // Same size, fresh storage: draws already issued keep reading the old block. Between two
        // such calls no byte is written twice, which is what permits the unsynchronised mapping.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        head = 0;
    }
    void* mapped = glMapBufferRange(target, static_cast<GLintptr>(head), static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!mapped) return false;
    std::memcpy(mapped, data, bytes);
    glUnmapBuffer(target);
    offset = head;
    // Rounds up to a multiple of 16, so each batch starts aligned for floats and 32-bit indices:
    // 24 bytes of indices for one quad move the head by 32.
    head += (bytes + 15) & ~std::size_t(15);
    return true;
}

void Renderer2D::Flush() {
    if (vertices_.empty()) return;
    ApplyState(batch_);
    // Bound before streaming, because Stream binds the index buffer and that binding belongs to
    // whichever vertex array is current.
    glBindVertexArray(vao_);
    const std::size_t vertexBytes = vertices_.size() * sizeof(Vertex);
    const std::size_t indexBytes = indices_.size() * sizeof(std::uint32_t);
    // A batch larger than a ring gets a ring of its own size.
    if (vertexBytes > vertexCapacity_) vertexCapacity_ = vertexBytes, vertexHead_ = vertexCapacity_ + 1;
    // Moving the head past the capacity makes Stream allocate at the new size. The starting 2 MiB
    // holds 524288 indices, so only a very large mesh gets here.
    if (indexBytes > indexCapacity_) indexCapacity_ = indexBytes, indexHead_ = indexCapacity_ + 1;
    std::size_t vertexOffset = 0, indexOffset = 0;
    const bool ok = Stream(vbo_, GL_ARRAY_BUFFER, vertexHead_, vertexCapacity_, vertices_.data(), vertexBytes,
                           vertexOffset) &&
                    Stream(ibo_, GL_ELEMENT_ARRAY_BUFFER, indexHead_, indexCapacity_, indices_.data(), indexBytes,
                           indexOffset);
    if (ok) {
        // GLES 3.0 has no base-vertex draws: the attribute pointers move to this batch instead.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // With a buffer bound, GL reads these pointers as byte offsets into it, so indices can
        // keep counting from 0 in every batch.
        const char* base = reinterpret_cast<const char*>(vertexOffset);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, u));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), base + offsetof(Vertex, r));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(indexOffset));
        ++stats_.drawCalls;
        stats_.vertices += static_cast<int>(vertices_.size());
        stats_.indices += static_cast<int>(indices_.size());
    } else {
        Log::Error("Renderer2D: could not map the vertex buffers; a batch was dropped");
    }
    glBindVertexArray(0);
    // Emptied even when mapping failed, so a dropped batch is not retried and cannot mix with the
    // next draws.
    vertices_.clear();
    indices_.clear();
    // A mask batch turns colour writes off, and a stencil test may narrow the stencil mask. Both
    // are reopened so that later clears and other GL code are not limited by them.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
}

Matrix4x4 Renderer2D::Ortho(float left, float right, float bottom, float top) {
    Matrix4x4 m;
    const float w = right - left, h = top - bottom;
    // An empty box returns the default matrix instead of dividing by zero.
    if (w == 0.f || h == 0.f) return m;
    m.m[0][0] = 2.f / w;
    m.m[1][1] = 2.f / h;
    m.m[2][2] = 0.f;
    // Moves the centre of the box to 0. For a box from 0 to 800, x = 800 gives 800 * 2 / 800 - 1 =
    // 1 and x = 400 gives 0.
    m.m[3][0] = -(right + left) / w;
    m.m[3][1] = -(top + bottom) / h;
    return m;
}

Matrix4x4 Renderer2D::OrthoCamera(Vector2 center, float halfHeight, float aspect) {
    // A half height of 5 with an aspect of 2 shows 10 units to each side of the centre.
    const float halfWidth = halfHeight * aspect;
    return Ortho(center.x - halfWidth, center.x + halfWidth, center.y - halfHeight, center.y + halfHeight);
}

}  // namespace sk
