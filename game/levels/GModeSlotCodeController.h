#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/levels/GModeBase.h"

class GModeSlotCodeUnit;

// A combination lock of reels: solved when every reel shows its right symbol on the centre row.
class GModeSlotCodeController : public GModeBase {
public:
    std::vector<sk::Handle<GModeSlotCodeUnit>> m_Units;

    // The scene's lock (null once it is gone).
    static GModeSlotCodeController* Instance() { return instance_.get(); }

    void Begin(FinishCallback onFinish) override;
    void CheckFinish();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    static inline sk::Handle<GModeSlotCodeController> instance_;
    bool begun_ = false;
};
