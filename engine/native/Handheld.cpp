#include "engine/native/Handheld.h"

namespace sk {

void Handheld::Vibrate() { ++count_; }

}  // namespace sk
