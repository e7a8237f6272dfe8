#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sk {
class SceneObject;

// Finds objects on screen by name, and where a finger would touch them: what input scripts and the
// autoplay tap by name, so that neither copies a layout.
class ObjectLocator {
public:
    // Active objects (not being destroyed) whose name is `path`, or whose path ends in `path`
    // ("Choices/BtnChoice(Clone)"), in hierarchy order: scene by scene, parents before children,
    // siblings in order. Under `root` only when given (root included).
    static std::vector<SceneObject*> FindActive(const std::string& path, SceneObject* root = nullptr);

    // The screen point (pixels from the bottom-left) at the centre of the object as drawn: a UI rect
    // through its canvas's camera; else its 2D collider's box, or its position, through the main camera.
    // Nullopt when a world object has no main camera to be seen through.
    static std::optional<Vector2> ScreenPointOf(const SceneObject& object);
    // The same in the 720x1280 reference space of input scripts.
    static std::optional<Vector2> ReferencePointOf(const SceneObject& object);

    // The screen point of the `index`-th object `path` names; nullopt with `error` saying what is
    // missing (none, fewer than index + 1, or several when `index` is not given).
    static std::optional<Vector2> Locate(const std::string& path, std::optional<int> index, std::string& error);
};

}  // namespace sk
