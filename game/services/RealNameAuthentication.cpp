/*
 * Adds a handler to each of the two authentication events in Awake, then in Start shrinks the
 * object to zero size and asks for its destruction. The tokens kept from Awake let OnDestroy take
 * both handlers off again.
 */
#include "game/services/RealNameAuthentication.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/NQUtils.h"

void RealNameAuthentication::Awake() {
    successToken_ = NQUtils::realNameAuthenticationSuceess.Add([this] { OnAuthenticationSuccess(); });
    closeToken_ = NQUtils::realNameAuthenticationUIClose.Add([this] { OnAuthenticationUIClose(); });
}

void RealNameAuthentication::Start() {
    m_LocalScale = transform()->localScale();
    transform()->setLocalScale({0, 0, 0});
    sk::Object::Destroy(sceneObject());
}

// The handlers capture this, so they have to be removed here; an event raised later would
// otherwise call into a destroyed component.
void RealNameAuthentication::OnDestroy() {
    NQUtils::realNameAuthenticationSuceess.Remove(successToken_);
    NQUtils::realNameAuthenticationUIClose.Remove(closeToken_);
}

void RealNameAuthentication::OnAuthenticationSuccess() { transform()->setLocalScale({0, 0, 0}); }

SK_REGISTER(RealNameAuthentication) {
    sk::RegisterComponent<RealNameAuthentication, sk::Behaviour>("RealNameAuthentication");
}
