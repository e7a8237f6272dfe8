#pragma once
#include <string>

#include "engine/core/Object.h"

namespace sk {

// Anything loaded from the resources by path (settings assets, templates, text, sprites, clips).
// Resources made at run time have no path.
class Resource : public Object {
public:
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

}  // namespace sk
