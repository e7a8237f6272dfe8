#pragma once
#include <vector>

#include "engine/physics/RaycastHit2D.h"
#include "game/levels/GModeEraseBase.h"

// The finger is the brush. A fast stroke is filled in along a short curve so that it leaves no gaps;
// a brush handle, when set, follows the finger.
class GModeEraseDrag : public GModeEraseBase {
public:
    float threshold = 1.f;
    sk::Vector2 lastPos;
    sk::Vector2 penultPos;
    float radius = 12.f;
    sk::Handle<sk::Transform> handleObj;
    bool twoPoints = false;
    std::vector<sk::Vector2> points;
    sk::Vector3 worldPos;
    sk::RaycastHit2D hit;

    GModeEraseDrag();
    void Awake() override;
    void Update() override;
    void End(std::string key) override;

    // n + 1 samples: lastPos-first, then the curve's points at t = (k + 1) / n, then the end.
    static std::vector<sk::Vector2> Beizier(sk::Vector2 start, sk::Vector2 mid, sk::Vector2 end, int segments);

private:
    void ShowHandle(bool show);
};
