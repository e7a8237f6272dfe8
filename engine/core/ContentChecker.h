#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sk {

class SceneObject;

// Loads every scene, template and settings asset without running them and reports each unresolved
// type, field, reference or resource with its file and path, and each break of a rule the game adds.
class ContentChecker {
public:
    struct Report {
        std::vector<std::string> errors;
        int scenes = 0;
        int templates = 0;
        int assets = 0;
    };
    static Report Run();
    static void CheckSceneFile(const std::string& name, Report& report);
    static void CheckResourceFile(const std::string& path, Report& report);

    // A rule of the game's own content, run on each scene file once it is built (and its references
    // resolved) but before anything of it runs: `roots` are its root objects; each problem is one
    // line in `errors`, starting with `file` ("Scenes/<Name>.json").
    using SceneRule = std::function<void(const std::string& file, const std::vector<SceneObject*>& roots,
                                         std::vector<std::string>& errors)>;
    static void AddSceneRule(SceneRule rule);

    // A check of content this folder does not read itself (sprite sidecars, input scripts), run once
    // per check after the scenes and resources: each problem is one line in `errors`, starting with
    // its file relative to the assets folder ("Resources/Art/Door.svg.meta.json").
    using ContentRule = std::function<void(std::vector<std::string>& errors)>;
    static void AddContentRule(ContentRule rule);
};

}  // namespace sk
