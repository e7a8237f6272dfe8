#pragma once
#include "engine/core/Math.h"

namespace sk {

class Material;
class Mesh;
class RenderTexture;
class Shader;

// Drawing from code outside the cameras' passes: a target that stays active until it is changed, and
// meshes drawn into it at once with one pass of a material. Without a graphics device (runs that
// draw nothing) every call does nothing.
class Graphics {
public:
    // The target draws go to; null is the frame.
    static RenderTexture* activeTarget() { return active_; }
    static void SetActiveTarget(RenderTexture* target);
    // The frame again, without touching the graphics state (a target about to go away).
    static void ForgetActiveTarget() { active_ = nullptr; }
    // Colour only, of the whole active target.
    static void ClearColor(const Color& color);

    // A material's passes are shaders of our library: pass 0 is the material's shader, pass p > 0 the
    // shader named "<shader>#<p>". False (logged once per name by the library) when there is none.
    static const Shader* PassShader(const Material& material, int pass);
    static int passCount(const Material& material);
    // The mesh through `transform`, with the material's values and the given pass, into the active
    // target, finished before this returns. The view projection is the identity: a pass's vertex stage
    // places the vertices itself. Not for use inside a camera pass: the renderer is left on the active
    // target. Returns whether anything was drawn.
    static bool DrawMeshNow(const Mesh& mesh, const Matrix4x4& transform, const Material& material, int pass);
    // Draws made since start-up, for tests and benchmarks.
    static long long drawsMade() { return draws_; }

private:
    static inline RenderTexture* active_ = nullptr;
    static inline long long draws_ = 0;
};

}  // namespace sk
