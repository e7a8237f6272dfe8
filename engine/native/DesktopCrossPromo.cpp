/*
 * Answers the cross-promotion class by method name: a static call is refused as unknown, and
 * creating an object yields a view that holds no state. The view checks the arguments of each
 * method it knows before giving its fixed answer, so a wrong call from the game still shows up on
 * the desktop.
 */
#include "engine/native/DesktopCrossPromo.h"

namespace sk {
namespace {

using Kind = NativeValue::Kind;

class DesktopCrossPromoView : public NativeObject {
public:
    NativeValue Call(const std::string& method, const NativeArgs& args) override {
        const std::string where = std::string(DesktopCrossPromo::kClassName) + "." + method;
        if (method == "isReady") {
            NativeClass::CheckSignature(where, args, {});
            return false;
        }
        if (method == "showCrossPromo") {
            // x, y, width, height, rotation
            NativeClass::CheckSignature(where, args, {Kind::Float, Kind::Float, Kind::Float, Kind::Float, Kind::Float});
            return {};
        }
        if (method == "hideCrossPromo") {
            NativeClass::CheckSignature(where, args, {});
            return {};
        }
        // Ends the function for an unknown name; there is no value to return after it.
        NativeClass::ThrowNoSuchMethod(DesktopCrossPromo::kClassName, method, args);
    }
};

}  // namespace

NativeValue DesktopCrossPromo::CallStatic(const std::string& method, const NativeArgs& args) {
    ThrowNoSuchMethod(kClassName, method, args);
}

std::unique_ptr<NativeObject> DesktopCrossPromo::NewObject(const NativeArgs& args) {
    CheckSignature(std::string(kClassName) + ".<init>", args, {});
    return std::make_unique<DesktopCrossPromoView>();
}

}  // namespace sk
