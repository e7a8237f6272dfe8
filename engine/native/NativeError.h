#pragma once
#include <stdexcept>
#include <string>

namespace sk {

// What the phone's Java bridge throws: a missing class or method, or arguments of the wrong kinds.
// Callers of the bridge do not catch it; the frame's exception boundary logs it.
class NativeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sk
