#include "game/levels/GModeBase.h"

#include "engine/core/FieldCodec.h"

void GModeBase::Begin(FinishCallback onFinish) {
    OnFinishEvent = std::move(onFinish);
    SetEnabled(true);
    if (showTips && ShowTipsHandler) ShowTipsHandler(*this);
}

void GModeBase::End(std::string key) {
    if (!enabled()) return;
    SetEnabled(false);
    // Cleared before the call: a Begin made from inside the callback keeps its own callback.
    FinishCallback callback = std::move(OnFinishEvent);
    OnFinishEvent = nullptr;
    if (callback) callback(std::move(key));
}

SK_REGISTER(GModeBase) { sk::RegisterComponent<GModeBase, sk::Behaviour>("GModeBase").Field("showTips", &GModeBase::showTips); }
