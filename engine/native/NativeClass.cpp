/*
 * Supplies the shared failure paths of native classes: refusals worded like Java's
 * NoSuchMethodError, with the argument kinds listed so that a wrong call can be read from the
 * message.
 */
#include "engine/native/NativeClass.h"

#include <algorithm>

#include "engine/native/NativeError.h"

namespace sk {

std::unique_ptr<NativeObject> NativeClass::NewObject(const NativeArgs& args) {
    throw NativeError("java.lang.NoSuchMethodError: " + className_ + ".<init>" + NativeValue::Signature(args) +
                      " (the class has no public constructor)");
}

// Kinds must match exactly: an Int passed where Int64 is listed is refused, although AsInt64 would
// widen it.
void NativeClass::CheckSignature(std::string_view where, const NativeArgs& args,
                                 std::initializer_list<NativeValue::Kind> kinds) {
    // The sizes are compared first because std::equal takes its length from args alone and would
    // read past a shorter kinds list.
    if (args.size() == kinds.size() &&
        std::equal(args.begin(), args.end(), kinds.begin(),
                   [](const NativeValue& a, NativeValue::Kind k) { return a.kind() == k; }))
        return;
    std::string expected = "(";
    bool first = true;
    for (auto k : kinds) {
        if (!first) expected += ", ";
        expected += NativeValue::KindName(k);
        first = false;
    }
    expected += ")";
    throw NativeError("java.lang.NoSuchMethodError: " + std::string(where) + NativeValue::Signature(args) +
                      " (expected " + expected + ")");
}

void NativeClass::ThrowNoSuchMethod(std::string_view className, std::string_view method, const NativeArgs& args) {
    throw NativeError("java.lang.NoSuchMethodError: " + std::string(className) + "." + std::string(method) +
                      NativeValue::Signature(args));
}

}  // namespace sk
