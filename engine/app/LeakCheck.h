#pragma once

namespace sk {

// Sanitizer builds: looks for leaks now, while the graphics driver is still loaded. Once the driver is
// unloaded at shutdown its own allocations look lost (their owners went with it), so the check at exit
// would blame us for them. Later checks, the one at exit included, do nothing. Other builds: nothing.
void CheckLeaksBeforeShutdown();

}  // namespace sk
