#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace sk {

class RenderTexture;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view of the scene: projection, placement on the screen, what it clears and which layers it draws.
// Screen points are pixels from the bottom-left corner; the z of a screen point is the distance from the camera.
class Camera : public Behaviour {
public:
    enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

    bool orthographic = true;
    float orthographicSize = 6.4f;
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;
    int cullingMask = -1;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    Rect rect{0.f, 0.f, 1.f, 1.f};  // normalised viewport, clamped to 0..1 when used
    // Draws into this texture instead of the frame; the viewport and aspect are then the texture's.
    std::shared_ptr<RenderTexture> targetTexture;

    ~Camera() override;

    // The enabled camera tagged "MainCamera" (the first one), or null.
    static Camera* main();
    // Every enabled camera, by depth.
    static std::vector<Camera*> allCameras();

    // The viewport in pixels of the target (the screen, or targetTexture).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // Draws this camera now, enabled or not, into its target texture (or the frame); false without
    // drawing on. From game code between render steps, or from another camera's image effect.
    bool Render();

    // Takes every setting of `other` (projection, clearing, culling, depth, viewport, target texture),
    // its place and rotation in the world and its object's layer.
    void CopyFrom(const Camera& other);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sk
