#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/levels/GModeBase.h"

// Pinch with two fingers anywhere to make the piece bigger or smaller: past a threshold the mode ends
// with the bigger or smaller key, otherwise the piece springs back to its size.
class GModeDragScale : public GModeBase {
public:
    float m_ScaleMultiply = 5.f;  // pinch pixels / (this x 100) is the change of scale
    float m_LerpSpeed = 10.f;
    float m_ScaleMax = 2.f;
    float m_ScaleMin = 0.1f;
    float m_BiggerScale = 1.5f;
    std::string m_BiggerKey;
    float m_SmallerScale = 0.2f;
    std::string m_SmallerKey;
    bool b_IsDrag = false;
    bool b_IsLerp = false;
    sk::Vector3 m_DefaultScale = sk::Vector3::one();
    sk::Touch newTouch1, newTouch2;
    sk::Touch oldTouch1, oldTouch2;

    void Awake() override;
    void Update() override;

private:
    void CheckScale();
    // The frame the old touches were last taken; they only compare with the very next frame.
    std::int64_t oldTouchFrame_ = -1;
};
