/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list, from which main() picks by tag and allCameras()
 * returns a sorted copy. The conversions rest on pixelRect(), which sets the aspect and so the
 * projection, and on the transform's position and rotation; no result is stored, so each call sees
 * the current fields. Render() hands the camera to CameraPass and opens a frame only when no other
 * camera is being drawn. Matrices are indexed column first.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace sk {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}

// Projection that maps camera space (looking down +z, y up) to clip space.
Matrix4x4 Perspective(float fovDeg, float aspect, float n, float f) {
    Matrix4x4 m;
    float t = 1.f / std::tan(fovDeg * kDeg2Rad * 0.5f);
    m.m[0][0] = t / aspect; m.m[0][1] = 0; m.m[0][2] = 0; m.m[0][3] = 0;
    m.m[1][0] = 0; m.m[1][1] = t; m.m[1][2] = 0; m.m[1][3] = 0;
    // Maps z = n to -1 and z = f to +1 after the division by w, which is the camera-space z. The
    // planes must differ, or f - n divides by zero.
    m.m[2][0] = 0; m.m[2][1] = 0; m.m[2][2] = (f + n) / (f - n); m.m[2][3] = 1;
    m.m[3][0] = 0; m.m[3][1] = 0; m.m[3][2] = -2.f * f * n / (f - n); m.m[3][3] = 0;
    return m;
}

Matrix4x4 Ortho(float halfHeight, float aspect, float n, float f) {
    Matrix4x4 m;
    // Only the scale and z offset are written, so this relies on a new Matrix4x4 being the
    // identity. Half height 5 at aspect 2 maps x from -10..10 to -1..1.
    m.m[0][0] = 1.f / (halfHeight * aspect);
    m.m[1][1] = 1.f / halfHeight;
    m.m[2][2] = 2.f / (f - n);
    m.m[3][2] = -(f + n) / (f - n);
    return m;
}
}  // namespace

void Camera::OnEnable() {
    auto& v = Enabled();
    // A second entry would have the camera drawn twice per frame.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}
void Camera::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
// Takes the pointer off the list even if the camera was never disabled; without an entry this does
// nothing.
Camera::~Camera() { OnDisable(); }

// True means that a renderer existed, not that pixels changed: DrawCamera can still return early,
// for instance on an empty viewport.
bool Camera::Render() {
    Renderer2D* renderer = RenderSystem::renderer();
    if (!renderer) return false;
    if (CameraPass::drawing()) {
        // Inside another camera's drawing: leave its pass as it was.
        RenderTexture* target = renderer->target();
        CameraPass::DrawCamera(*renderer, *this);
        renderer->SetTarget(target);
        return true;
    }
    // A nested call skips Begin and End because the outer camera's drawing already runs between
    // them.
    renderer->Begin();
    CameraPass::DrawCamera(*renderer, *this);
    renderer->SetTarget(nullptr);
    renderer->End();
    return true;
}

void Camera::CopyFrom(const Camera& other) {
    if (&other == this) return;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    depth = other.depth;
    cullingMask = other.cullingMask;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    rect = other.rect;
    // Both cameras then share one texture.
    targetTexture = other.targetTexture;
    // Scale is not taken over; worldToCameraMatrix ignores it anyway.
    transform()->setPosition(other.transform()->position());
    transform()->setRotation(other.transform()->rotation());
    if (sceneObject() && other.sceneObject()) sceneObject()->SetLayer(other.sceneObject()->layer());
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->sceneObject() && c->sceneObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    auto v = Enabled();
    // Sorts a copy, so main() still searches in enabling order. The stable sort keeps that order
    // among cameras of equal depth.
    std::stable_sort(v.begin(), v.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return v;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (targetTexture && targetTexture->width() > 0) {
        w = static_cast<float>(targetTexture->width());
        h = static_cast<float>(targetTexture->height());
    }
    // Clamps the corners, not the size, so a part off the edge is cut away: x = -0.25 with width
    // 0.75 covers 0 to 0.5, or 400 of 800 pixels.
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.f) * w, std::max(y1 - y0, 0.f) * h};
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.f ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::projectionMatrix() const {
    return orthographic ? Ortho(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                        : Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Camera space keeps the object's axes, unscaled: the camera looks down its local +z.
    Matrix4x4 world = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
    return world.inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Vector3 cam = worldToCameraMatrix().MultiplyPoint(p);
    Matrix4x4 proj = projectionMatrix();
    float x = proj.m[0][0] * cam.x + proj.m[1][0] * cam.y + proj.m[2][0] * cam.z + proj.m[3][0];
    float y = proj.m[0][1] * cam.x + proj.m[1][1] * cam.y + proj.m[2][1] * cam.z + proj.m[3][1];
    float w = proj.m[0][3] * cam.x + proj.m[1][3] * cam.y + proj.m[2][3] * cam.z + proj.m[3][3];
    // Keeps a point in the eye's plane from dividing by zero in perspective.
    if (std::fabs(w) < 1e-12f) w = 1e-12f;
    // z is the camera-space distance, not clip depth, which lets ViewportToWorldPoint undo this.
    // Behind the camera it is negative, and in perspective x and y come out mirrored, so test z
    // first.
    return {(x / w + 1.f) * 0.5f, (y / w + 1.f) * 0.5f, cam.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float ndcX = v.x * 2.f - 1.f, ndcY = v.y * 2.f - 1.f;
    Vector3 cam;
    if (orthographic) {
        cam = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, v.z};
    } else {
        float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        // Half the view height at distance z is t * z: 60 degrees at z = 10 gives about 5.77. At z
        // = 0 every viewport point falls on the eye.
        cam = {ndcX * t * aspect() * v.z, ndcY * t * v.z, v.z};
    }
    Matrix4x4 world = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
    return world.MultiplyPoint(cam);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Two depths one unit apart give the direction under either projection: parallel rays when
    // orthographic, rays fanning out from the eye in perspective. Hit distances count from the
    // near plane, not the eye.
    Vector3 a = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 b = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.f});
    return {a, (b - a).normalized()};
}

SK_REGISTER(Camera) {
    // targetTexture is not among the registered fields.
    RegisterComponent<Camera, Behaviour>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect);
}

}  // namespace sk
