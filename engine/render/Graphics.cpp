/*
 * Clears and draws straight away, outside the camera passes, into a target that stays chosen
 * between calls. SetActiveTarget stores it in active_ and hands it to the renderer; ClearColor and
 * DrawMeshNow read it back from there. Both flush the shared renderer first, so draws already
 * queued land before theirs.
 */
#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"

namespace sk {

void Graphics::SetActiveTarget(RenderTexture* target) {
    active_ = target;
    if (Renderer2D* r = RenderSystem::renderer()) r->SetTarget(target);
}

void Graphics::ClearColor(const Color& color) {
    GraphicsDevice* device = GraphicsDevice::current();
    if (!device) return;
    if (Renderer2D* r = RenderSystem::renderer()) r->Flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (active_) active_->Bind();
    else device->BindDefaultTarget();
    // glClear obeys the scissor box and the colour mask, so both are opened, or part of the target
    // would keep its old colour. The mask stays open afterwards.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Colour goes in premultiplied: red at alpha 0.5 clears to (0.5, 0, 0, 0.5).
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

const Shader* Graphics::PassShader(const Material& material, int pass) {
    GraphicsDevice* device = GraphicsDevice::current();
    if (!device || pass < 0) return nullptr;
    if (pass == 0) return material.shader();
    return device->shaders().Find(material.shaderName() + "#" + std::to_string(pass));
}

int Graphics::passCount(const Material& material) {
    GraphicsDevice* device = GraphicsDevice::current();
    if (!device || !material.shader()) return 0;
    // Counting stops at the first gap: with #1 and #3 known but no #2, the count is 2.
    int count = 1;
    while (ShaderLibrary::IsKnown(material.shaderName() + "#" + std::to_string(count))) ++count;
    return count;
}

bool Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& transform, const Material& material, int pass) {
    Renderer2D* r = RenderSystem::renderer();
    if (!r || !GraphicsDevice::current()) return false;
    const Shader* shader = PassShader(material, pass);
    if (!shader || mesh.triangles.empty()) return false;
    // Queued draws go out before the target, projection and shader change under them.
    r->Flush();
    const Matrix4x4 previousViewProjection = r->viewProjection();
    // The renderer's own target may be one a camera pass used and has since let go: never touch it.
    r->SetTarget(active_);
    r->SetViewProjection(Matrix4x4::identity());
    r->SetShader(shader);
    r->SetProperties(&material.properties());
    r->SetBlend(BlendMode::Alpha);
    std::shared_ptr<Texture> texture = material.mainTexture();
    r->DrawMesh(mesh, texture.get(), transform, material.color());
    // Has to run before the resets below, so the mesh is drawn with this shader and these
    // properties.
    r->Flush();
    r->SetShader(nullptr);
    r->SetProperties(nullptr);
    r->SetViewProjection(previousViewProjection);
    ++draws_;
    return true;
}

SK_REGISTER(GraphicsStatics) {
    StaticResets::Add([] { Graphics::ForgetActiveTarget(); });
}

}  // namespace sk
