#pragma once

namespace sk {

// Where a dialogue-tree node, an action task or a whole run stands. The numbers are part of the
// authored format and of the game's own nodes: keep them.
enum class Status { Failure = 0, Success = 1, Running = 2, Resting = 3, Error = 4, Optional = 5 };

const char* StatusName(Status status);

}  // namespace sk
