#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderState.h"

namespace sk {

class GraphicsDevice;
class RenderTexture;
class Shader;
class ShaderProperties;
class Sprite;
class Texture;

// Batched 2D drawing into the current target. Draws keep their order; consecutive draws that share
// texture, shader, blend and stencil state go out as one draw call. Textures must stay alive until
// the batch holding them is flushed (any state change, Flush or End).
class Renderer2D {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint8_t r, g, b, a;  // premultiplied
    };
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
        int vertices = 0;
        int indices = 0;
        int stencilClears = 0;
    };

    explicit Renderer2D(GraphicsDevice& device);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // Starts a pass into target (null: the device's frame) with default state; resets the stats.
    void Begin(RenderTexture* target = nullptr);
    void End() { Flush(); }

    void SetTarget(RenderTexture* target);  // the viewport becomes all of the target
    RenderTexture* target() const { return target_; }
    int targetWidth() const;
    int targetHeight() const;
    // In target pixels from the bottom-left; drawing and clearing stay inside it.
    void SetViewport(int x, int y, int width, int height);
    // World (or canvas) to clip space; see Ortho and OrthoCamera.
    void SetViewProjection(const Matrix4x4& viewProjection);
    const Matrix4x4& viewProjection() const { return viewProjection_; }

    // Clears colour and stencil of the current target within the viewport.
    void Clear(const Color& color, std::uint8_t stencil = 0);
    void ClearStencil(std::uint8_t stencil = 0);

    void SetBlend(BlendMode blend);
    void SetStencil(const StencilState& stencil);
    const StencilState& stencil() const { return stencil_; }
    // Null: "Sprite" for textured draws, "Solid" for untextured ones.
    void SetShader(const Shader* shader);
    // Draws until EndMask write `reference` into the stencil where their texels are more opaque than
    // alphaCutoff, and nothing into colour. Then SetStencil(StencilState::Inside(ref)) or Outside.
    void BeginMask(std::uint8_t reference = 1, float alphaCutoff = 0.01f);
    // The same with any stencil write (Increment and Decrement stack overlapping masks).
    void BeginMask(const StencilState& write, float alphaCutoff);
    void EndMask();
    // Uniforms for the draws that follow, `second` over `first` (either may be null). They are read
    // when the batch goes out: keep them alive and unchanged until then, like textures.
    void SetProperties(const ShaderProperties* first, const ShaderProperties* second = nullptr);

    // rect in the transform's local space; uv in texture coordinates (0..1, bottom-left origin).
    // A null texture draws the rect in solid colour.
    void DrawQuad(const Texture* texture, const Matrix4x4& transform, const Rect& rect, const Rect& uv,
                  const Color& tint);
    void DrawQuad(const Texture* texture, const Matrix4x4& transform, const Rect& rect, const Color& tint) {
        DrawQuad(texture, transform, rect, {0.f, 0.f, 1.f, 1.f}, tint);
    }
    void DrawRect(const Matrix4x4& transform, const Rect& rect, const Color& color) {
        DrawQuad(nullptr, transform, rect, {0.f, 0.f, 1.f, 1.f}, color);
    }
    // The sprite around its pivot at the transform's origin; flips mirror it about the pivot.
    void DrawSprite(const Sprite& sprite, const Matrix4x4& transform, const Color& tint = Color::white(),
                    bool flipX = false, bool flipY = false);
    // Nine-slice: corners keep their size, edges stretch one way, the centre both. `rect` is in the
    // transform's space; unitsPerPixel turns the sprite's border pixels into that space (0: 1/ppu,
    // world units). Borders wider than rect shrink in proportion.
    void DrawSliced(const Sprite& sprite, const Matrix4x4& transform, const Rect& rect, const Color& tint = Color::white(),
                    float unitsPerPixel = 0.f, bool fillCenter = true);
    // Vertex colours (white when absent) times tint; a mesh that fails Validate is logged and skipped.
    void DrawMesh(const Mesh& mesh, const Texture* texture, const Matrix4x4& transform,
                  const Color& tint = Color::white());

    void Flush();

    // Draws a few pixels with every built-in shader under the blend and stencil states the passes
    // use, then clears the frame to black as the device starts it. A driver that builds its state
    // variants on first use (Mesa) does so here, at start-up, not in the first frame of a screen.
    void WarmUp();
    const Stats& stats() const { return stats_; }

    // Orthographic projection of the box [left, right] x [bottom, top]; z is flattened, never clipped.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top);
    // A 2D camera: `halfHeight` world units from the centre to the top edge, width from the aspect.
    static Matrix4x4 OrthoCamera(Vector2 center, float halfHeight, float aspect);

private:
    struct BatchState {
        const Texture* texture = nullptr;
        const Shader* shader = nullptr;
        BlendMode blend = BlendMode::Alpha;
        StencilState stencil;
        bool colorWrite = true;
        float alphaCutoff = 0.f;
        const ShaderProperties* properties[2] = {nullptr, nullptr};
        bool operator==(const BatchState&) const = default;
    };
    BatchState StateFor(const Texture* texture) const;
    void Prepare(const BatchState& state, std::size_t vertexCount);
    void ApplyState(const BatchState& state);
    static std::uint32_t PackColor(const Color& c);
    static bool Stream(unsigned buffer, unsigned target, std::size_t& head, std::size_t capacity, const void* data,
                       std::size_t bytes, std::size_t& offset);

    GraphicsDevice& device_;
    RenderTexture* target_ = nullptr;
    Matrix4x4 viewProjection_;
    int viewport_[4] = {0, 0, 0, 0};
    BlendMode blend_ = BlendMode::Alpha;
    StencilState stencil_;
    StencilState stencilBeforeMask_;
    const Shader* shaderOverride_ = nullptr;
    const ShaderProperties* properties_[2] = {nullptr, nullptr};
    bool masking_ = false;
    float maskCutoff_ = 0.01f;

    BatchState batch_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vertexCapacity_ = 4u << 20, indexCapacity_ = 2u << 20;
    std::size_t vertexHead_, indexHead_;  // past capacity: the first batch allocates
    std::uint64_t generation_ = 0;
    Stats stats_;
    const Mesh* lastBadMesh_ = nullptr;
};

}  // namespace sk
