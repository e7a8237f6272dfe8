#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/native/NativeObject.h"
#include "engine/native/NativeValue.h"

namespace sk {

// A native class reached by name: static methods with boxed arguments, and optionally instances.
// Installed into NativePlatform, which gives it its name.
class NativeClass {
public:
    virtual ~NativeClass() = default;

    // Throws NativeError for a method it does not have or arguments of the wrong kinds.
    virtual NativeValue CallStatic(const std::string& method, const NativeArgs& args) = 0;
    // A new instance; by default the class has no public constructor.
    virtual std::unique_ptr<NativeObject> NewObject(const NativeArgs& args);

    // The name it is installed under (empty until installed).
    const std::string& className() const { return className_; }

    // Throws NativeError unless args have exactly these kinds; `where` names the method in the message.
    static void CheckSignature(std::string_view where, const NativeArgs& args,
                               std::initializer_list<NativeValue::Kind> kinds);
    [[noreturn]] static void ThrowNoSuchMethod(std::string_view className, std::string_view method,
                                               const NativeArgs& args);

private:
    friend class NativePlatform;
    std::string className_;
};

}  // namespace sk
