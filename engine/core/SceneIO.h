#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/SerializeContext.h"

namespace sk {

class Scene;
class SceneObject;
class Transform;

// Object trees to and from JSON. An object:
//   {"id": 1, "name": "Root", "active": true, "tag": "Untagged", "layer": 0,
//    "transform": {"position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1]},
//    "components": [{"id": 2, "type": "MyComponent", "enabled": true, "someField": 3}],
//    "children": [ ...objects... ]}
// A scene file is {"objects": [ ...root objects... ]}; a template file is {"template": object}.
// References inside the file are {"ref": id}; resources are their path.
class SceneIO {
public:
    // Objects nest at most this deep (a root object is at depth 1); deeper files are refused whole.
    static constexpr int kMaxObjectDepth = 1000;
    // Arrays and objects of any JSON file read here nest at most this deep; the text is measured
    // before it is parsed, so no deeper value ever reaches the code that walks it.
    static constexpr int kMaxJsonDepth = 2 * kMaxObjectDepth + 100;

    // Builds without running callbacks; the caller holds World::DeferActivation (or builds into a
    // detached scene) and resolves the context's references afterwards.
    static SceneObject* BuildObject(const Json& object, Scene* scene, Transform* parent, ReadContext& ctx);
    static std::vector<SceneObject*> BuildScene(const Json& file, Scene* scene, ReadContext& ctx);

    // Ids for the whole tree are assigned first, so references inside it become local.
    static Json WriteObject(const SceneObject& root, WriteContext& ctx);

    // Where `text` nests deeper than `maxDepth` ("objects/0/children/0/..." with the depth), or "".
    static std::string FindDeepNesting(std::string_view text, int maxDepth);

    // Reads a JSON file; on failure answers null and sets `error`.
    static Json ReadJsonFile(const std::string& path, std::string& error);
    // "Resources/<path>.json": false when there is none; one error line when it does not read as JSON.
    static bool ReadJsonResource(const std::string& path, Json& out);

private:
    static SceneObject* BuildTree(const Json& object, Scene* scene, Transform* parent, ReadContext& ctx);
};

}  // namespace sk
