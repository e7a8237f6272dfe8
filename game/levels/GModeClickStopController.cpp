/*
 * Steps through the units one at a time and gives the verdict after the last. Begin shows the
 * first unit; each stopped unit calls ShowNext, which advances nowIndex and shows the following
 * one. Once the index runs past the list, the units' own IsFinish decides between winKey and
 * loseKey.
 */
#include "game/levels/GModeClickStopController.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/levels/GModeClickStopUnit.h"

void GModeClickStopController::Awake() {
    for (auto& unit : units)
        if (unit) unit->sceneObject()->SetActive(false);
}

void GModeClickStopController::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    // A stage played again starts from the first target, with every unit listening again.
    nowIndex = 0;
    for (auto& unit : units)
        if (unit) unit->SetEnabled(true);
    if (units.empty()) {
        sk::Log::Error("GModeClickStopController on \"" + sceneObject()->name() + "\" has no targets");
        return;
    }
    if (units[0]) units[0]->sceneObject()->SetActive(true);
}

void GModeClickStopController::ShowNext() {
    ++nowIndex;
    if (nowIndex < static_cast<int>(units.size())) {
        if (units[nowIndex]) units[nowIndex]->sceneObject()->SetActive(true);
        return;
    }
    // With three units the third stop makes nowIndex 3 and leads here. Distances are measured now,
    // not at each stop, so one miss anywhere loses.
    for (auto& unit : units)
        if (!unit || !unit->IsFinish()) {
            End(loseKey);
            return;
        }
    End(winKey);
}

SK_REGISTER(GModeClickStopController) {
    sk::RegisterComponent<GModeClickStopController, GModeBase>("GModeClickStopController")
        .Field("units", &GModeClickStopController::units)
        .Field("winKey", &GModeClickStopController::winKey)
        .Field("loseKey", &GModeClickStopController::loseKey)
        .Field("nowIndex", &GModeClickStopController::nowIndex);
}
