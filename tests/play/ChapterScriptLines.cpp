/*
 * Builds the shared list on first call, so registrations at program start find it ready.
 */
#include "ChapterScriptLines.h"

namespace sk::test {

std::vector<ChapterScriptLines>& LaterChapterScriptLines() {
    static std::vector<ChapterScriptLines> lines;
    return lines;
}

}  // namespace sk::test
