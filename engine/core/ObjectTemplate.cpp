/*
 * Reads an object description from JSON and builds object trees from it on demand. LoadResource
 * checks the file's shape and hands the inner description to FromJson, which keeps it. Both
 * Instantiate overloads build the tree while activation is deferred, resolve its references, and
 * then log the errors gathered on the way.
 */
#include "engine/core/ObjectTemplate.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneIO.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace sk {

std::shared_ptr<Resource> ObjectTemplate::LoadResource(const std::string& path, const std::type_info&) {
    Json j;
    if (!SceneIO::ReadJsonResource(path, j)) return nullptr;
    if (!j.is_object() || !j.contains("template") || !j["template"].is_object()) {
        Log::Error("Resources/" + path + ".json: not a template ({\"template\": object})");
        return nullptr;
    }
    // "UI/UIRoot" gives "UIRoot"; a path without a slash is used whole.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    return FromJson(j["template"], name);
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(Json description, std::string name) {
    auto t = std::make_shared<ObjectTemplate>();
    t->description_ = std::move(description);
    t->name_ = std::move(name);
    return t;
}

SceneObject* ObjectTemplate::Instantiate(Transform* parent) const {
    // A parent decides the scene, so the copy never lands in a different scene from its parent.
    Scene* scene = parent ? parent->sceneObject()->scene() : World::activeScene();
    ReadContext ctx("Resources/" + path() + ".json");
    SceneObject* o = nullptr;
    {
        // The braces set how long activation is held back: naming and reference resolving must
        // stay inside them, so that callbacks meet a finished tree.
        World::DeferActivation defer;
        o = SceneIO::BuildObject(description_, scene, parent, ctx);
        if (o) o->SetName(name_ + "(Clone)");
        ctx.ResolveRefs();
    }
    // Errors do not discard the copy: the caller may get an object that was built with some of
    // them, or null if nothing was built.
    for (auto& e : ctx.errors()) Log::Error(e);
    return o;
}

SceneObject* ObjectTemplate::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    Scene* scene = parent ? parent->sceneObject()->scene() : World::activeScene();
    ReadContext ctx("Resources/" + path() + ".json");
    SceneObject* o = nullptr;
    {
        World::DeferActivation defer;
        o = SceneIO::BuildObject(description_, scene, parent, ctx);
        if (o) {
            o->SetName(name_ + "(Clone)");
            // Replaces the authored placement before activation, so callbacks already see the
            // requested position and rotation.
            o->transform()->setPosition(position);
            o->transform()->setRotation(rotation);
        }
        ctx.ResolveRefs();
    }
    for (auto& e : ctx.errors()) Log::Error(e);
    return o;
}

}  // namespace sk
