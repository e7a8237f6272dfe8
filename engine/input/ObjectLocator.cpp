/*
 * Resolves a name or path to scene objects and then to a screen point. FindActive splits the path
 * once and walks the hierarchies depth first, which gives the order that Locate's index counts in.
 * ScreenPointOf then picks the camera by the kind of object, and ReferencePointOf rescales its
 * result. Locate chains search and projection and turns each way of failing into a message;
 * nothing is cached, so each call sees the scene as it is at that moment.
 */
#include "engine/input/ObjectLocator.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sk {
namespace {

bool Live(const SceneObject* o) { return o->activeInHierarchy() && !o->isDestroyRequested(); }

// "A/B" gives "A" and "B", and a path without a slash gives itself. Empty parts are kept, so "/B"
// asks for a parent whose name is empty.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t slash = path.find('/', begin);
        out.push_back(path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin));
        if (slash == std::string::npos) return out;
        begin = slash + 1;
    }
}

// Whether the object's own name and its parents' names end the way the path does.
bool PathEndsWith(const SceneObject* o, const std::vector<std::string>& segments) {
    const Transform* t = o->transform();
    // Compares from the last segment upwards, moving to the parent each time; running out of
    // parents before segments means no match. "Choices/Ok" thus fits Menu/Choices/Ok but not a
    // root object named Ok.
    for (auto it = segments.rbegin(); it != segments.rend(); ++it, t = t->parent())
        if (!t || t->sceneObject()->name() != *it) return false;
    return true;
}

void Collect(SceneObject* o, const std::vector<std::string>& path, std::vector<SceneObject*>& out) {
    // Returning here drops the whole subtree, so children of an object being destroyed are not
    // found either.
    if (!Live(o)) return;
    if (PathEndsWith(o, path)) out.push_back(o);
    // The search goes on below a match, so a child with the same name as its parent is a second
    // result.
    for (Transform* child : o->transform()->children()) Collect(child->sceneObject(), path, out);
}

}  // namespace

std::vector<SceneObject*> ObjectLocator::FindActive(const std::string& path, SceneObject* root) {
    std::vector<SceneObject*> out;
    if (path.empty()) return out;
    const std::vector<std::string> segments = Segments(path);
    if (root) {
        Collect(root, segments, out);
        return out;
    }
    for (const auto& scene : World::scenes())
        for (SceneObject* o : scene->GetRootObjects()) Collect(o, segments, out);
    return out;
}

std::optional<Vector2> ObjectLocator::ScreenPointOf(const SceneObject& object) {
    if (auto* rect = dynamic_cast<ui::RectTransform*>(object.transform())) {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre of the rect
        // whatever its pivot or rotation.
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        ui::Canvas* canvas = object.GetComponentInParent<ui::Canvas>();
        canvas = canvas ? canvas->rootCanvas() : nullptr;
        // The camera stays null for an overlay canvas, for a rect outside a canvas, and for a
        // canvas with no camera set. The root canvas decides, not a nested one.
        const Camera* camera =
            canvas && canvas->renderMode != ui::RenderMode::ScreenSpaceOverlay ? canvas->worldCamera.get() : nullptr;
        return ui::RectTransformUtility::WorldToScreenPoint(camera, centre);
    }
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    auto* collider = object.GetComponent<Collider2D>();
    const Vector3 world = collider ? collider->bounds().center : object.transform()->position();
    return Vector2(camera->WorldToScreenPoint(world));
}

std::optional<Vector2> ObjectLocator::ReferencePointOf(const SceneObject& object) {
    auto screen = ScreenPointOf(object);
    if (!screen) return std::nullopt;
    return Vector2{screen->x * static_cast<float>(Screen::kReferenceWidth) / static_cast<float>(Screen::width()),
                   screen->y * static_cast<float>(Screen::kReferenceHeight) / static_cast<float>(Screen::height())};
}

std::optional<Vector2> ObjectLocator::Locate(const std::string& path, std::optional<int> index, std::string& error) {
    const std::vector<SceneObject*> found = FindActive(path);
    const std::string named = "\"" + path + "\"";
    if (found.empty()) {
        error = "no active object " + named + " on screen";
        return std::nullopt;
    }
    if (!index && found.size() > 1) {
        error = std::to_string(found.size()) + " active objects are " + named + "; say which with \"index\"";
        return std::nullopt;
    }
    // Without an index there is exactly one match by now, so 0 is right. A negative index turns
    // into a huge unsigned value and fails the range check below.
    const std::size_t i = static_cast<std::size_t>(index.value_or(0));
    if (i >= found.size()) {
        error = "only " + std::to_string(found.size()) + " active object" + (found.size() == 1 ? " is " : "s are ") +
                named + ", no index " + std::to_string(i);
        return std::nullopt;
    }
    auto point = ScreenPointOf(*found[i]);
    if (!point) error = "no main camera shows " + named;
    return point;
}

}  // namespace sk
