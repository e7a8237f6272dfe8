/*
 * Gives each status its text name.
 */
#include "engine/dialogue/Status.h"

namespace sk {

const char* StatusName(Status status) {
    switch (status) {
        case Status::Failure: return "Failure";
        case Status::Success: return "Success";
        case Status::Running: return "Running";
        case Status::Resting: return "Resting";
        case Status::Error: return "Error";
        case Status::Optional: return "Optional";
    }
    // Reached only when a number outside the enumerators was cast to Status.
    return "?";
}

}  // namespace sk
