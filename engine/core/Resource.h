#pragma once
#include <string>

#include "engine/core/Object.h"

namespace sk {

// Anything loaded from the resources by path (settings assets, templates, text, sprites, clips).
// Resources made at run time have no path.
class Resource : public Object {
public:
    const std::string& path() const { return path_; }
    // The last part of the path: the asset's own name ("Configs/1005" -> "1005").
    std::string name() const {
        auto slash = path_.find_last_of('/');
        return slash == std::string::npos ? path_ : path_.substr(slash + 1);
    }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

}  // namespace sk
