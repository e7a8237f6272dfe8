/*
 * Builds the shared result for no match on first use and returns that same instance on every call.
 */
#include "game/levels/RecognitionResult.h"

const std::shared_ptr<const RecognitionResult>& RecognitionResult::Empty() {
    static const std::shared_ptr<const RecognitionResult> empty = [] {
        auto r = std::make_shared<RecognitionResult>();
        r->score = Score::MaxDistance();
        return std::shared_ptr<const RecognitionResult>(std::move(r));
    }();
    return empty;
}
