#pragma once
#include <memory>
#include <string>

#include "engine/native/NativeClass.h"

namespace sk {

// The developer's cross-promotion view. The desktop has no promotion to show: a view is never ready,
// and showing or hiding it does nothing.
class DesktopCrossPromo : public NativeClass {
public:
    static constexpr const char* kClassName = "com.orvex.utils.AppLovinCrossPromo";

    NativeValue CallStatic(const std::string& method, const NativeArgs& args) override;
    std::unique_ptr<NativeObject> NewObject(const NativeArgs& args) override;
};

}  // namespace sk
