#pragma once
// RecognitionResult: the best-matching gesture template of a drawing, with its score and the time the search
// took. Empty() is the one shared result that stands for "matched nothing"; compare with it by identity.
#include <memory>

#include "game/levels/GesturePattern.h"
#include "game/levels/Score.h"

class RecognitionResult {
public:
    std::shared_ptr<const GesturePattern> gesture;
    Score score;
    // Seconds.
    float recognitionTime = 0.f;

    static const std::shared_ptr<const RecognitionResult>& Empty();
};
