#pragma once
#include <initializer_list>
#include <string>

namespace sk {

// The 32 layers and their names.
class LayerMask {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);        // "" when unnamed
    static int GetMask(std::initializer_list<const char*> names);
    static void SetLayerName(int layer, const std::string& name);
};

}  // namespace sk
