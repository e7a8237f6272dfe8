// NQUtils: units, hit tests, child searches, template clones, layers, shaders, bounds and collider merges.
#include <cstdlib>
#include <cstring>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/NQUtils.h"
#include "game/mechanics/SpringSkeleton.h"

namespace {

// Screen density relative to 160 dpi: 480 dpi gives 3, so 10 dp is 30 pixels. A density of 0 or
// less falls back to 1, which also keeps the divisions in Pixel2Dp valid.
float PixelsPerDp() {
    const float dpi = sk::Screen::dpi();
    return dpi > 0.f ? dpi / 160.f : 1.f;
}

// Only a collider on go itself counts, not one on a child of it. A null go matches nothing.
bool BelongsTo(const sk::RaycastHit& hit, const sk::SceneObject* go) {
    return go && hit.collider && hit.collider->sceneObject() == go;
}

// Steps 1-3 of both hit tests, once the ray is built.
bool RayHitsObject(const sk::Ray& ray, const sk::SceneObject* go, sk::RaycastHit& hitInfo, bool rayCastAll) {
    // With rayCastAll, go counts even when other colliders stand in front of it, and hitInfo is
    // written only on a match.
    if (rayCastAll) {
        for (const sk::RaycastHit& hit : sk::Physics::RaycastAll(ray))
            if (BelongsTo(hit, go)) {
                hitInfo = hit;
                return true;
            }
        return false;
    }
    // Here the single hit must be go. When something else blocks the ray the result is false, yet
    // hitInfo still describes the blocker.
    if (!sk::Physics::Raycast(ray, hitInfo)) return false;
    return BelongsTo(hitInfo, go);
}

// The object's own box and the space it is in: its mesh in its own space, else a skinned mesh's box in
// its root bone's space, else the empty box at its origin.
sk::Bounds LocalBoxOf(const sk::SceneObject* go, const sk::Transform*& space) {
    // The space is handed back with the box because the two belong together: the skinned case
    // replaces it with the root bone, and WorldBoxOf would place the box wrongly with any other
    // matrix.
    space = go->transform();
    const auto* filter = go->GetComponent<sk::MeshFilter>();
    if (filter && filter->sharedMesh && !filter->sharedMesh->vertices.empty()) {
        const auto& v = filter->sharedMesh->vertices;
        // Seeded with a real vertex, since a default box would pull the origin into the result.
        sk::Bounds box(v.front(), {});
        for (const sk::Vector3& p : v) box.Encapsulate(p);
        return box;
    }
    if (const auto* skin = go->GetComponent<sk::SkinnedMeshRenderer>(); skin && skin->rootBone) {
        space = skin->rootBone.get();
        return skin->localBounds;
    }
    return {};
}

// Takes the object's own box to world space, then grows it by the boxes of its active children,
// recursively. An object without a mesh still contributes its origin as a point.
sk::Bounds WorldBoxOf(const sk::SceneObject* go) {
    if (!go->activeInHierarchy()) return {};
    const sk::Transform* space = nullptr;
    const sk::Bounds local = LocalBoxOf(go, space);
    const sk::Matrix4x4 toWorld = space->localToWorldMatrix();
    const sk::Vector3 c = local.center, e = local.extents;
    sk::Bounds box(toWorld.MultiplyPoint(c - e), {});
    // All eight corners are needed because a rotation can make any of them the outermost. The bits
    // of corner choose the signs: 5 is binary 101, so +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const sk::Vector3 p{c.x + (corner & 1 ? e.x : -e.x), c.y + (corner & 2 ? e.y : -e.y),
                            c.z + (corner & 4 ? e.z : -e.z)};
        box.Encapsulate(toWorld.MultiplyPoint(p));
    }
    // Inactive children are skipped here, as the default box they return would stretch the result
    // to the world origin.
    for (const sk::Transform* child : go->transform()->children())
        if (child->sceneObject()->activeInHierarchy()) box.Encapsulate(WorldBoxOf(child->sceneObject()));
    return box;
}

// Walks the whole tree without testing for activity, so hidden children change too. Objects
// lacking a renderer or a material are passed over, but their children are still visited.
void SetShaderInTree(sk::SceneObject* go, const std::string& shaderName) {
    if (auto* renderer = go->GetComponent<sk::Renderer>(); renderer && renderer->sharedMaterial())
        renderer->material()->SetShaderName(shaderName);
    for (const sk::Transform* child : go->transform()->children()) SetShaderInTree(child->sceneObject(), shaderName);
}

// Logs the failing path once for all InstantiateTemplate overloads, which then only need to return
// null.
std::shared_ptr<sk::ObjectTemplate> LoadTemplate(const std::string& templatePath) {
    auto found = sk::Resources::Load<sk::ObjectTemplate>(templatePath);
    if (!found) sk::Log::Error("NQUtils InstantiateTemplate: no object template at \"" + templatePath + "\"");
    return found;
}

}  // namespace

// ---- Units ----

float NQUtils::Dp2Pixel(float dp) { return dp * PixelsPerDp(); }
sk::Vector2 NQUtils::Dp2Pixel(sk::Vector2 dp) { return dp * PixelsPerDp(); }
sk::Vector3 NQUtils::Dp2Pixel(sk::Vector3 dp) { return dp * PixelsPerDp(); }
float NQUtils::Pixel2Dp(float pixel) { return pixel / PixelsPerDp(); }
sk::Vector2 NQUtils::Pixel2Dp(sk::Vector2 pixel) { return pixel * (1.f / PixelsPerDp()); }
sk::Vector3 NQUtils::Pixel2Dp(sk::Vector3 pixel) { return pixel * (1.f / PixelsPerDp()); }

// ---- Hit tests ----

bool NQUtils::ScreenPointRaycastClosestPoint(sk::Vector3 screenPt, sk::RaycastHit& hitInfo, int layerMask, float distance,
                                             sk::Camera* camera) {
    // A null camera means the main one here, unlike in the hit tests below, where a null camera
    // returns false.
    if (!camera) camera = sk::Camera::main();
    if (!camera) return false;
    const auto hits = sk::Physics::RaycastAll(camera->ScreenPointToRay({screenPt.x, screenPt.y}), distance, layerMask);
    if (hits.empty()) return false;
    // The order of the hits is not relied on, so the list is scanned for the smallest distance; on
    // a tie the earlier hit stays. hitInfo is left untouched when nothing was hit.
    const sk::RaycastHit* nearest = &hits.front();
    for (const auto& hit : hits)
        if (hit.distance < nearest->distance) nearest = &hit;
    hitInfo = *nearest;
    return true;
}

bool NQUtils::IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, sk::Camera* camera,
                                     sk::RaycastHit& hitInfo, bool rayCastAll) {
    // Cleared before the camera check, so an early return never leaves the caller with an older
    // hit.
    hitInfo = {};
    if (!camera) return false;
    return RayHitsObject(camera->ScreenPointToRay({screenPt.x, screenPt.y}), go, hitInfo, rayCastAll);
}

// Tests the first hit only, so a collider in front of go makes this false.
bool NQUtils::IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, sk::Camera* camera) {
    return IsScreenPointHitObject(screenPt, go, camera, false);
}

bool NQUtils::IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, sk::Camera* camera, bool rayCastAll) {
    sk::RaycastHit dropped;
    return IsScreenPointHitObject(screenPt, go, camera, dropped, rayCastAll);
}

// A bool as third argument selects this overload and the main camera. A Camera pointer selects the
// one above, where null gives false.
bool NQUtils::IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, bool rayCastAll) {
    return IsScreenPointHitObject(screenPt, go, sk::Camera::main(), rayCastAll);
}

bool NQUtils::IsScreenPointHitObject(sk::Vector3 screenPt, const sk::SceneObject* go, sk::RaycastHit& hitInfo,
                                     bool rayCastAll) {
    return IsScreenPointHitObject(screenPt, go, sk::Camera::main(), hitInfo, rayCastAll);
}

// Casts from the camera's position through worldPoint. The point supplies only the direction: its
// distance is not passed on, so go may be hit before or beyond it.
bool NQUtils::IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, sk::Camera* camera,
                                    sk::RaycastHit& hitInfo, bool rayCastAll) {
    hitInfo = {};
    if (!camera) return false;
    const sk::Vector3 origin = camera->transform()->position();
    const sk::Vector3 toPoint = worldPoint - origin;
    if (toPoint.magnitude() <= 0.f) return false;  // no direction to cast in
    return RayHitsObject(sk::Ray{origin, toPoint.normalized()}, go, hitInfo, rayCastAll);
}

bool NQUtils::IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, sk::Camera* camera) {
    return IsWorldPointHitObject(worldPoint, go, camera, false);
}

bool NQUtils::IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, sk::Camera* camera, bool rayCastAll) {
    sk::RaycastHit dropped;
    return IsWorldPointHitObject(worldPoint, go, camera, dropped, rayCastAll);
}

bool NQUtils::IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, bool rayCastAll) {
    return IsWorldPointHitObject(worldPoint, go, sk::Camera::main(), rayCastAll);
}

bool NQUtils::IsWorldPointHitObject(sk::Vector3 worldPoint, const sk::SceneObject* go, sk::RaycastHit& hitInfo,
                                    bool rayCastAll) {
    return IsWorldPointHitObject(worldPoint, go, sk::Camera::main(), hitInfo, rayCastAll);
}

// ---- Objects ----

sk::SceneObject* NQUtils::FindObjectByName(const sk::SceneObject* parent, const std::string& name) {
    // Looks at direct children only, never at parent itself; among namesakes the first in child
    // order wins.
    if (!parent) return nullptr;
    for (const sk::Transform* child : parent->transform()->children())
        if (child->sceneObject()->name() == name) return child->sceneObject();
    return nullptr;
}

sk::SceneObject* NQUtils::FindObjectByNameInAllChildren(const sk::SceneObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    // Direct children are tried before going deeper, but below them the search is depth first.
    // With A/x/N and B/N under parent, the N under A is returned although it lies deeper.
    if (sk::SceneObject* direct = FindObjectByName(parent, name)) return direct;
    for (const sk::Transform* child : parent->transform()->children())
        if (sk::SceneObject* found = FindObjectByNameInAllChildren(child->sceneObject(), name)) return found;
    return nullptr;
}

sk::SceneObject* NQUtils::InstantiateTemplate(const std::string& templatePath) {
    auto found = LoadTemplate(templatePath);
    return found ? found->Instantiate() : nullptr;
}

sk::SceneObject* NQUtils::InstantiateTemplate(const std::string& templatePath, sk::SceneObject* parent) {
    // A missing parent is refused before anything is loaded. The overload taking a position
    // accepts a null parent and passes it on.
    if (!parent) {
        sk::Log::Error("NQUtils InstantiateTemplate: no parent given for \"" + templatePath + "\"");
        return nullptr;
    }
    auto found = LoadTemplate(templatePath);
    return found ? found->Instantiate(parent->transform()) : nullptr;
}

sk::SceneObject* NQUtils::InstantiateTemplate(const std::string& templatePath, sk::Vector3 pos, sk::Quaternion rotation,
                                              sk::SceneObject* parent) {
    auto found = LoadTemplate(templatePath);
    return found ? found->Instantiate(pos, rotation, parent ? parent->transform() : nullptr) : nullptr;
}

// Returns child even when it logs an error, so the result is null only when child was null.
sk::SceneObject* NQUtils::AddChild(sk::SceneObject* parent, sk::SceneObject* child, bool layerFollowParent) {
    if (!parent || !child) {
        sk::Log::Error(std::string("NQUtils AddChild: no ") + (parent ? "child" : "parent") + " given");
        return child;
    }
    if (layerFollowParent) child->SetLayer(parent->layer());
    sk::Transform* t = child->transform();
    t->SetParent(parent->transform(), false);
    // Reset after SetParent, because local values are relative to the new parent. The child ends
    // exactly on the parent's origin, with any earlier local offset, turn or scale lost.
    t->setLocalScale(sk::Vector3::one());
    t->setLocalRotation(sk::Quaternion::identity());
    t->setLocalPosition(sk::Vector3::zero());
    return child;
}

// ---- Layers, shaders, bounds, colliders ----

int NQUtils::CalcLayer(const std::vector<std::string>& layers) {
    // Builds a bit mask from layer names: layers 0 and 5 give 1 | 32 = 33, and an empty list gives
    // 0. The shift is done on an unsigned value so that layer 31 is valid too.
    int mask = 0;
    for (const std::string& name : layers) mask |= static_cast<int>(1u << (sk::LayerMask::NameToLayer(name) & 31));
    return mask;
}

void NQUtils::SetAllRenderersLayer(sk::SceneObject* go, const std::string& layerName) {
    if (!go) return;
    const int layer = sk::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        sk::Log::Error("NQUtils SetAllRenderersLayer: \"" + layerName + "\" is no layer");
        return;
    }
    // Only objects that carry a renderer change layer; plain parents between them keep theirs. The
    // name was resolved beforehand, so an unknown layer changes nothing.
    for (sk::Renderer* renderer : go->GetComponentsInChildren<sk::Renderer>(false))
        renderer->sceneObject()->SetLayer(layer);
}

void NQUtils::SetShader(sk::SceneObject* go, const std::string& shaderName) {
    if (go) SetShaderInTree(go, shaderName);
}

// A null or inactive go gives the default box.
sk::Bounds NQUtils::CalcObjectBoundsInWorld(const sk::SceneObject* go) { return go ? WorldBoxOf(go) : sk::Bounds(); }

// Moves a skinned mesh onto an existing skeleton: its bones, root bone and springs are rebound by
// name to targetBones, and the rest of newSkinObject is destroyed. Returns the surviving renderer,
// or null when there is no object or no skin.
sk::SkinnedMeshRenderer* NQUtils::Skin2Skeleton(sk::SceneObject* newSkinObject, const std::vector<sk::Transform*>& targetBones) {
    if (!newSkinObject) return nullptr;
    sk::SkinnedMeshRenderer* skin = newSkinObject->GetComponentInChildren<sk::SkinnedMeshRenderer>();
    if (!skin) {
        sk::Log::Warning("NQUtils Skin2Skeleton: no active skinned mesh under \"" + newSkinObject->name() + "\"");
        return nullptr;
    }
    auto* springs = skin->sceneObject()->GetComponent<ORVEX::SpringSkeleton>();
    // Linear search in which the first namesake wins, so names in targetBones should be unique.
    // Null entries are skipped.
    auto target = [&targetBones](const std::string& name) -> sk::Transform* {
        for (sk::Transform* t : targetBones)
            if (t && t->sceneObject()->name() == name) return t;
        return nullptr;
    };
    // Taken out of newSkinObject first, so that the Destroy at the end does not take the skin
    // along.
    skin->transform()->SetParent(newSkinObject->transform()->parent());
    // Bones are matched by name; one without a namesake is dropped, so every bone needs one.
    std::vector<sk::Handle<sk::Transform>> bones;
    for (const sk::Handle<sk::Transform>& bone : skin->bones) {
        sk::Transform* match = bone ? target(bone->sceneObject()->name()) : nullptr;
        // Matches keep their order, because skin weights refer to bones by index; dropping one
        // moves all later bones down a place.
        if (match) bones.emplace_back(match);
        else sk::Log::Warning("NQUtils Skin2Skeleton: no target bone for " + (bone ? "\"" + bone->sceneObject()->name() + "\"" : std::string("an empty bone")));
    }
    skin->bones = std::move(bones);
    // Without a namesake the root bone stays as it was.
    if (skin->rootBone)
        if (sk::Transform* root = target(skin->rootBone->sceneObject()->name())) skin->rootBone = sk::Handle<sk::Transform>(root);
    if (springs) {
        for (ORVEX::SpringCollider& collider : springs->mSpringColliders)
            if (collider.transform)
                if (sk::Transform* t = target(collider.transform->sceneObject()->name())) collider.transform = sk::Handle<sk::Transform>(t);
        for (ORVEX::SpringBone& bone : springs->mSpringBones)
            if (bone.transform)
                if (sk::Transform* t = target(bone.transform->sceneObject()->name())) {
                    bone.transform = sk::Handle<sk::Transform>(t);
                    // Cleared together with the rebinding, so no handle set for the old transform
                    // stays beside the new one.
                    bone.FixTransform.reset();
                }
    }
    // Done last: the loops above still read names from the old bones, which may belong to this
    // object.
    sk::Object::Destroy(newSkinObject);
    return skin;
}

// Merges the mesh colliders found under target into one new collider on target. With none found,
// target still receives a collider, holding an empty mesh.
sk::MeshCollider* NQUtils::CombineMeshCollidersToTarget(sk::SceneObject* target, bool destroyRigidbody) {
    if (!target) return nullptr;
    auto merged = std::make_shared<sk::Mesh>();
    const sk::Matrix4x4 toTarget = target->transform()->worldToLocalMatrix();
    for (sk::MeshCollider* collider : target->GetComponentsInChildren<sk::MeshCollider>(false)) {
        if (const auto& mesh = collider->sharedMesh()) {
            // Goes from the collider's space to world to target's space, so the merged shape keeps
            // its place in the world.
            const sk::Matrix4x4 m = toTarget * collider->transform()->localToWorldMatrix();
            // Indices are shifted past the vertices already merged: after a mesh of 4 vertices,
            // the next triangle 0, 1, 2 becomes 4, 5, 6.
            const auto base = static_cast<std::uint32_t>(merged->vertices.size());
            for (const sk::Vector3& v : mesh->vertices) merged->vertices.push_back(m.MultiplyPoint(v));
            for (std::uint32_t i : mesh->triangles) merged->triangles.push_back(base + i);
        }
        sk::Object::Destroy(collider);
    }
    // Added after the loop, so the new collider is not gathered and destroyed with the old ones.
    auto* result = target->AddComponent<sk::MeshCollider>();
    result->setSharedMesh(std::move(merged));
    return result;
}

// ---- Native text buffers ----

char* NQUtils::CreateAnsi(const std::string& str) {
    // The caller owns the copy and must hand it to ReleaseAnsi, since malloc pairs with free and
    // not with delete. The extra byte holds the terminator.
    char* copy = static_cast<char*>(std::malloc(str.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, str.c_str(), str.size() + 1);
    return copy;
}

void NQUtils::ReleaseAnsi(char* ptr) { std::free(ptr); }

// Copies up to the first zero byte and leaves ptr with its owner. The null check is needed because
// std::string cannot be built from a null pointer.
std::string NQUtils::AnsiToStr(const char* ptr) { return ptr ? std::string(ptr) : std::string(); }
