#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace sk {

class Object;

// The exception boundary around every callback, sequence step, delayed call, message and event
// handler: an exception is logged as an exception entry and the frame goes on.
void LogCaughtException(std::string_view where, const Object* who, std::exception_ptr error);

template <typename F>
bool Guarded(std::string_view where, const Object* who, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        LogCaughtException(where, who, std::current_exception());
        return false;
    }
}

}  // namespace sk
