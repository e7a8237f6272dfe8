#pragma once
#include <memory>

#include "game/levels/GModeBase.h"
#include "game/levels/RecognitionEventData.h"
#include "game/levels/RecognitionResult.h"

// Draw the shape the story asks for: the mode counts the draw detector's reports (connected to
// OnRecognize in the scene). A recognized drawing ends it with the empty key; after three rejected drawings
// the fourth rejection ends it with overTimesKey.
class GModeDrawRecognizer : public GModeBase {
public:
    bool b_IsFinish = false;
    int times = 0;
    // The key when the attempts run out without a recognized drawing; the empty key (the default output)
    // unless the level tells a failed drawing apart.
    std::string overTimesKey;

    bool IsFinish() const override { return b_IsFinish; }
    void Begin(FinishCallback onFinish) override;
    void End(std::string key) override;

    void OnRecognize(const std::shared_ptr<const RecognitionResult>& result);
    // The same, as a scene binding of the detector's event.
    void OnRecognizeEvent(RecognitionEventData& e) { OnRecognize(e.result); }
};
