/*
 * Ends the mode when every unit of group A has a link target, with a key that spells out the
 * pairing. Start numbers the units and hands them a callback, and each call of it makes OnUnitLink
 * look through group A again. Instance gives static access to the controller that woke last.
 */
#include "game/levels/GModeLinkLineController.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/render/LineRenderer.h"

void GModeLinkLineController::Awake() {
    Instance = this;
    isStart_ = false;
}

void GModeLinkLineController::OnDestroy() {
    // A later controller may already have taken Instance over, and its entry must stay.
    if (Instance.get() == this) Instance = nullptr;
}

void GModeLinkLineController::Start() {
    // The callback holds a handle rather than a bare this, so a unit that outlives the controller
    // calls nothing.
    auto onLink = [self = sk::Handle<GModeLinkLineController>(this)] {
        if (self) self->OnUnitLink();
    };
    // Numbers start at 1 and follow the list position, so an empty slot leaves a gap instead of
    // shifting the units after it.
    for (std::size_t i = 0; i < GroupUnitsA.size(); ++i)
        if (GroupUnitsA[i]) GroupUnitsA[i]->Init(static_cast<int>(i) + 1, onLink);
    for (std::size_t i = 0; i < GroupUnitsB.size(); ++i)
        if (GroupUnitsB[i]) GroupUnitsB[i]->Init(static_cast<int>(i) + 1, onLink);
}

void GModeLinkLineController::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    isStart_ = true;
}

void GModeLinkLineController::OnUnitLink() {
    std::string key;
    for (auto& unit : GroupUnitsA) {
        // A piece gone from the scene can never be paired.
        if (!unit || !unit->LinkTarget()) return;
        // Targets with KeyIndex 2, 3 and 1, in the order of group A, give "2#3#1".
        key += (key.empty() ? "" : "#") + std::to_string(unit->LinkTarget()->KeyIndex());
    }
    isStart_ = false;
    End(key);
}

sk::LineRenderer* GModeLinkLineController::CreatLine(const std::string& name) {
    sk::SceneObject* o = sk::SceneObject::Create("Line - " + name, sceneObject()->scene());
    auto* line = o->AddComponent<sk::LineRenderer>();
    line->SetSharedMaterial(LineMaterial);
    line->SetPositionCount(2);
    line->startWidth = line->endWidth = LineWidth;
    line->SetColors(LineColor, LineColor);
    // The two points are read in the line object's own space, so they move with that object.
    line->useWorldSpace = false;
    return line;
}

SK_REGISTER(GModeLinkLineController) {
    // Instance is static and outlives a scene, so its clearing is registered here as well as done
    // in OnDestroy.
    sk::StaticResets::Add([] { GModeLinkLineController::Instance = nullptr; });
    sk::RegisterComponent<GModeLinkLineController, GModeBase>("GModeLinkLineController")
        .Field("LineMaterial", &GModeLinkLineController::LineMaterial)
        .Field("LineWidth", &GModeLinkLineController::LineWidth)
        .Field("LineColor", &GModeLinkLineController::LineColor)
        .Field("GroupUnitsA", &GModeLinkLineController::GroupUnitsA)
        .Field("GroupUnitsB", &GModeLinkLineController::GroupUnitsB);
}
