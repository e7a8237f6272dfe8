#pragma once
#include <string>
#include <vector>

namespace sk {

// Loads every scene, template and settings asset without running them and reports each unresolved
// type, field, reference or resource with its file and path.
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
};

}  // namespace sk
