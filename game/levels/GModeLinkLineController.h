#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/levels/GModeBase.h"
#include "game/levels/GModeLinkLineUnit.h"

namespace sk {
class LineRenderer;
class Material;
}  // namespace sk

// Pair every piece of group A with a piece of group B by drawing lines between them; the result
// lists, for each A piece in order, the number of its partner ("2#1#3").
class GModeLinkLineController : public GModeBase {
public:
    static inline sk::Handle<GModeLinkLineController> Instance;

    std::shared_ptr<sk::Material> LineMaterial;
    float LineWidth = 0.2f;
    sk::Color LineColor = sk::Color::black();
    std::vector<sk::Handle<GModeLinkLineUnit>> GroupUnitsA;
    std::vector<sk::Handle<GModeLinkLineUnit>> GroupUnitsB;

    bool IsStart() const { return isStart_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Begin(FinishCallback onFinish) override;
    void OnUnitLink();
    sk::LineRenderer* CreatLine(const std::string& name);
    void TestStart() { isStart_ = true; }

private:
    bool isStart_ = false;
};
