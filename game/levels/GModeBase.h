#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

// The contract of every game mode: Begin enables the mode and keeps its finish callback; the mode
// calls End once its puzzle is decided, which acts only while the mode is enabled.
class GModeBase : public sk::Behaviour {
public:
    using FinishCallback = std::function<void(std::string key)>;

    FinishCallback OnFinishEvent;
    bool showTips = true;

    virtual bool IsFinish() const { return isFinish_; }
    virtual void Begin(FinishCallback onFinish);
    virtual void End(std::string key);
    void TestBegin() { Begin(nullptr); }

    // Set while the in-level window exists; Begin asks it to show the mode's tips.
    static inline std::function<void(GModeBase&)> ShowTipsHandler;

protected:
    bool isFinish_ = false;
};
