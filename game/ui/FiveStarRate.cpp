#include "game/ui/FiveStarRate.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void FiveStarRate::Start() {
    transform()->setLocalScale({0, 0, 0});
    if (close) close->transform()->setLocalScale({0, 0, 0});
    sk::Object::Destroy(sceneObject());
}

// The panel never listens to the application's background and foreground events, so there is
// nothing to detach when it goes.
void FiveStarRate::OnDestroy() {}

SK_REGISTER(FiveStarRate) {
    sk::RegisterComponent<FiveStarRate, sk::Behaviour>("FiveStarRate")
        .Field("GoldImg", &FiveStarRate::GoldImg)
        .Field("close", &FiveStarRate::close)
        .Field("open", &FiveStarRate::open)
        .Field("jiangliNum", &FiveStarRate::jiangliNum)
        .Field("data", &FiveStarRate::data)
        .Field("IsClick", &FiveStarRate::IsClick);
}
