/*
 * Turns recognition reports into the end of the mode: a usable gesture ends it at once, while
 * rejections are counted until the attempts are used up. OnRecognize sets b_IsFinish before it
 * calls End, so code run from End already sees IsFinish return true.
 */
#include "game/levels/GModeDrawRecognizer.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/ui/EventMethods.h"
#include "game/core/TUtility.h"

void GModeDrawRecognizer::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    times = 0;
}

void GModeDrawRecognizer::End(std::string key) {
    GModeBase::End(std::move(key));
    TUtility::Vibrate(2);
}

void GModeDrawRecognizer::OnRecognize(const std::shared_ptr<const RecognitionResult>& result) {
    // A null result, the shared Empty one and a result without a gesture are all rejections.
    const bool recognized = result && result != RecognitionResult::Empty() && result->gesture;
    if (recognized) {
        b_IsFinish = true;
        End("");
        const GesturePattern& g = *result->gesture;
        sk::Log::Info("Result: " + (g.name.empty() ? g.id : g.name));
    } else if (times >= 3) {
        // The first three rejections raise times from 0 to 3, so the fourth lands here.
        b_IsFinish = true;
        End(overTimesKey);
        sk::Log::Info("Over Times");
    } else {
        ++times;
        sk::Log::Info("?");
    }
}

SK_REGISTER(GModeDrawRecognizer) {
    sk::RegisterComponent<GModeDrawRecognizer, GModeBase>("GModeDrawRecognizer")
        .Field("b_IsFinish", &GModeDrawRecognizer::b_IsFinish)
        .Field("times", &GModeDrawRecognizer::times)
        .Field("overTimesKey", &GModeDrawRecognizer::overTimesKey);
    sk::ui::RegisterEventMethod<GModeDrawRecognizer>("OnRecognize", &GModeDrawRecognizer::OnRecognizeEvent);
}
