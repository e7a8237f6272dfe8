#pragma once
// RecognitionEventData: what the draw detector's result event carries, so that bindings authored in a scene
// receive the recognition result as event data ({"target": .., "method": "OnRecognize"}).
#include <memory>

#include "engine/ui/BaseEventData.h"
#include "game/levels/RecognitionResult.h"

class RecognitionEventData : public sk::BaseEventData {
public:
    std::shared_ptr<const RecognitionResult> result;
};
