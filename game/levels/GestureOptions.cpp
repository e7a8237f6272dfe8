/*
 * Connects a panel's sliders to the draw detectors and the recognizer, and shows how long each
 * recognition took. While enabled it listens to every detector set in the list; the two OnChange
 * methods are registered by name so that the scene's controls can call them.
 */
#include "game/levels/GestureOptions.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"

// Rounds to the nearest entry, so 1.6 selects entry 2. An unset picker counts as entry 0.
int GestureOptions::Selected(const sk::Handle<sk::ui::Slider>& picker) {
    return picker ? static_cast<int>(std::lround(picker->value())) : 0;
}

void GestureOptions::OnEnable() {
    for (auto& d : detectors) {
        if (!d) continue;
        sk::EventToken token = d->OnRecognize.AddListener([this](RecognitionEventData& e) { OnResult(e.result); });
        // The detector is kept with its token, so OnDisable unsubscribes from the same ones even
        // if the list has changed since. The listener holds `this` and must not outlive the
        // component.
        subscriptions_.push_back({d, token});
    }
}

void GestureOptions::OnDisable() {
    for (auto& s : subscriptions_)
        if (s.detector) s.detector->OnRecognize.RemoveListener(s.token);
    subscriptions_.clear();
}

void GestureOptions::OnResult(const std::shared_ptr<const RecognitionResult>& result) {
    if (textTime && result) textTime->text = fmt::format("{}", result->recognitionTime);
}

void GestureOptions::OnChangeMinMax() {
    for (auto& d : detectors) {
        if (!d) continue;
        // Entries count from 0 and limits from 1: entries 0 and 2 allow one to three strokes.
        // Strokes drawn under the old limits are then cleared.
        d->MinLines(Selected(dropdownMin) + 1);
        d->MaxLines(Selected(dropdownMax) + 1);
        d->ClearLines();
    }
}

void GestureOptions::OnChangeThreads() {
    if (recognizer) recognizer->numberOfThreads = Selected(dropdownThreads) + 1;
}

SK_REGISTER(GestureOptions) {
    sk::RegisterComponent<GestureOptions, sk::Behaviour>("GestureOptions")
        .Field("dropdownMin", &GestureOptions::dropdownMin)
        .Field("dropdownMax", &GestureOptions::dropdownMax)
        .Field("dropdownThreads", &GestureOptions::dropdownThreads)
        .Field("textTime", &GestureOptions::textTime)
        .Field("detectors", &GestureOptions::detectors)
        .Field("recognizer", &GestureOptions::recognizer)
        .Method("OnChangeMinMax", &GestureOptions::OnChangeMinMax)
        .Method("OnChangeThreads", &GestureOptions::OnChangeThreads);
}
