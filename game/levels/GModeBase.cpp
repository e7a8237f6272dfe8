/*
 * Runs the start and finish of a mode: Begin stores the callback before enabling and showing tips,
 * and End hands it the result key once per Begin.
 */
#include "game/levels/GModeBase.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "game/levels/LevelTrace.h"

void GModeBase::Begin(FinishCallback onFinish) {
    OnFinishEvent = std::move(onFinish);
    SetEnabled(true);
    if (LevelTrace::listening()) LevelTrace::Write("mode begun: " + sceneObject()->name());
    if (showTips && ShowTipsHandler) ShowTipsHandler(*this);
}

void GModeBase::End(std::string key) {
    if (!enabled()) return;
    // Disabled before the callback runs, so a Begin made inside it leaves the mode enabled.
    SetEnabled(false);
    if (LevelTrace::listening()) LevelTrace::Write("mode ended: " + sceneObject()->name() + " key \"" + key + "\"");
    // Cleared before the call: a Begin made from inside the callback keeps its own callback.
    FinishCallback callback = std::move(OnFinishEvent);
    OnFinishEvent = nullptr;
    if (callback) callback(std::move(key));
}

SK_REGISTER(GModeBase) { sk::RegisterComponent<GModeBase, sk::Behaviour>("GModeBase").Field("showTips", &GModeBase::showTips); }
