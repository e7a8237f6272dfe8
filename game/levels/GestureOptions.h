#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/DrawDetector.h"
#include "game/levels/Recognizer.h"

// A developers' panel for tuning draw detectors while the game runs: the stroke limits and the number of
// recognition threads are picked by entry (0 is the first), and each recognition's time is shown.
class GestureOptions : public sk::Behaviour {
public:
    // Entry pickers: a whole-number slider's value is the selected entry's index.
    sk::Handle<sk::ui::Slider> dropdownMin, dropdownMax, dropdownThreads;
    sk::Handle<sk::ui::Text> textTime;
    std::vector<sk::Handle<DrawDetector>> detectors;
    sk::Handle<Recognizer> recognizer;

    void OnEnable() override;
    void OnDisable() override;

    void OnChangeMinMax();
    void OnChangeThreads();
    void OnResult(const std::shared_ptr<const RecognitionResult>& result);

private:
    static int Selected(const sk::Handle<sk::ui::Slider>& picker);
    struct Subscription {
        sk::Handle<DrawDetector> detector;
        sk::EventToken token = 0;
    };
    std::vector<Subscription> subscriptions_;
};
