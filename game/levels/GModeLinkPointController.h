#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2Int.h"
#include "game/levels/GModeBase.h"
#include "game/levels/GModeLinkPointUnit.h"

namespace sk {
class LineRenderer;
class Material;
class ObjectTemplate;
}  // namespace sk

// Connect the dots: from the start point, drag through neighbouring points (diagonals too) until
// every point of the grid is on the path. Lifting the finger early starts the path over.
class GModeLinkPointController : public GModeBase {
public:
    static inline sk::Handle<GModeLinkPointController> Instance;

    std::shared_ptr<sk::ObjectTemplate> gridTemplate;
    sk::Vector2Int gridSize{1, 1};
    float gridSnap = 1.f;
    std::shared_ptr<sk::Material> lineMaterial;
    float lineWidth = 0.2f;
    sk::Color lineColor = sk::Color::black();
    int lineSortingOrder = 10;
    bool isEndHideLine = false;
    std::vector<sk::Handle<GModeLinkPointUnit>> stackLink;  // the path, last point at the back
    std::vector<sk::Vector3> listPos;
    bool b_IsBeginLink = false;
    bool b_IsAllLink = false;
    sk::Handle<sk::LineRenderer> m_LineLink;
    sk::Handle<sk::LineRenderer> m_LineMouse;

    bool IsFinish() const override { return b_IsAllLink; }
    bool IsBeginLink() const { return !IsFinish() && b_IsBeginLink; }
    void SetIsBeginLink(bool begin);
    GModeLinkPointUnit* LastPoint() const { return stackLink.empty() ? nullptr : stackLink.back().get(); }

    void Awake() override;
    void OnDestroy() override;
    void Begin(FinishCallback onFinish) override;
    void End(std::string key) override;

    void EnableUnitsCollider(bool enabled);
    bool AddLinkPoint(GModeLinkPointUnit* point);
    void DeletLinkPoint();
    void ClearLinkPoint();
    bool CheckLinkLastPoint(const GModeLinkPointUnit* point) const;
    bool CheckAllLink();
    void SetLinePosition(std::optional<sk::Vector2> screenPoint = std::nullopt);
    sk::LineRenderer* CreatLine(const std::string& name);

private:
    void ShowLines(bool shown);
};
