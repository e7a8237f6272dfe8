/*
 * Forwards show, hide and readiness calls to a native promotion view through one persistent
 * component. Init makes the component, Start attaches the platform implementation if its class
 * exists, and until then each call falls through harmlessly. The feedList flag picks which of the
 * two views a call is for.
 */
#include "game/services/CrossPromoView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/native/NativePlatform.h"

// Creates the Java object at once, and the calls below use it without a null check, so construct
// this only after the class has been found, as Start does.
CrossPromoView::CrossPromoViewAndroid::CrossPromoViewAndroid() : _ajo(sk::NativePlatform::NewObject(kClassName)) {}

bool CrossPromoView::CrossPromoViewAndroid::IsReady() { return _ajo->Call("isReady", {}).AsBool(); }

void CrossPromoView::CrossPromoViewAndroid::Show(float x, float y, float width, float height, float rotation) {
    _ajo->Call("showCrossPromo", {x, y, width, height, rotation});
}

void CrossPromoView::CrossPromoViewAndroid::Hide() { _ajo->Call("hideCrossPromo", {}); }

void CrossPromoView::Init() {
    if (_instance) return;
    sk::SceneObject* o = sk::SceneObject::Create("CrossPromoObj");
    _instance = o->AddComponent<CrossPromoView>();
    sk::SceneObject::DontDestroyOnLoad(o);
}

void CrossPromoView::Start() {
    // A device without the developer's view has nothing to promote: the handle stays not ready.
    if (sk::NativePlatform::Find(CrossPromoViewAndroid::kClassName)) _crossPromoImpl = std::make_unique<CrossPromoViewAndroid>();
}

bool CrossPromoView::IsReady() const { return _crossPromoImpl && _crossPromoImpl->IsReady(); }

void CrossPromoView::Show(float x, float y, float width, float height, float rotation, bool feedList,
                          const std::string& titleFontColor) {
    if (!_crossPromoImpl) return;
    if (feedList) _crossPromoImpl->ShowFeedList(x, y, width, height, titleFontColor);
    else _crossPromoImpl->Show(x, y, width, height, rotation);
}

// Pass the same feedList value as in Show, since each view is hidden by its own call.
void CrossPromoView::Hide(bool feedList) {
    if (!_crossPromoImpl) return;
    if (feedList) _crossPromoImpl->HideFeedList();
    else _crossPromoImpl->Hide();
}

SK_REGISTER(CrossPromoView) {
    sk::RegisterComponent<CrossPromoView, sk::Behaviour>("CrossPromoView");
    sk::StaticResets::Add([] { CrossPromoView::ResetForTests(); });
}
