#pragma once
#include <string>

#include "engine/native/NativeValue.h"

namespace sk {

// An instance of a native class, created by class name (the cross-promotion view is one).
class NativeObject {
public:
    virtual ~NativeObject() = default;
    // Throws NativeError for a method it does not have or arguments of the wrong kinds.
    virtual NativeValue Call(const std::string& method, const NativeArgs& args) = 0;
};

}  // namespace sk
