/*
 * Sets the panel's offset once, in Awake, if the device reports notch support, a UIManager
 * instance exists and the transform is a RectTransform; otherwise the layout stays untouched.
 */
#include "game/mechanics/IgnoreXAdaptive.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/RectTransform.h"
#include "game/core/NQUtils.h"
#include "game/ui/UIManager.h"

void IgnoreXAdaptive::Awake() {
    if (!NQUtils::IsAndroidNotchSupport() || !UIManager::Instance()) return;
    if (auto* rect = dynamic_cast<sk::ui::RectTransform*>(transform())) rect->setOffsetMax({0.f, kNotchHeight});
}

SK_REGISTER(IgnoreXAdaptive) { sk::RegisterComponent<IgnoreXAdaptive, sk::Behaviour>("IgnoreXAdaptive"); }
