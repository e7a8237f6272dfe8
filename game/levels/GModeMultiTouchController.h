#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/levels/GModeBase.h"

class GModeMultiTouchUnit;

// Several buttons held at once: the mode ends when every button's object has reached its goal.
// Multi-touch input is on while it runs.
class GModeMultiTouchController : public GModeBase {
public:
    std::vector<sk::Handle<GModeMultiTouchUnit>> units;
    bool b_IsFinish = false;

    void Begin(FinishCallback onFinish) override;
    void End(std::string key) override;

    void Awake() override;
    void Update() override;

private:
    bool switched_ = false;
    bool multiTouchBefore_ = false;
};
