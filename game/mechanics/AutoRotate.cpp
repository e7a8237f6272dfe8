/*
 * Scales the turn by the frame's duration, so {0, 90, 0} makes a quarter turn a second at any
 * frame rate.
 */
#include "game/mechanics/AutoRotate.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void AutoRotate::Update() { transform()->Rotate(speed * sk::Time::deltaTime()); }

SK_REGISTER(AutoRotate) { sk::RegisterComponent<AutoRotate, sk::Behaviour>("AutoRotate").Field("speed", &AutoRotate::speed); }
