#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/dialogue/DialogueTree.h"

namespace sk {

// The scene component that owns one dialogue tree (authored as its "tree" field) and runs it: the
// tree steps in this component's per-frame callback on scaled time, so a disabled controller, an
// inactive object or a time scale of 0 holds it. Its object is the tasks' default agent.
class DialogueTreeController : public Behaviour {
public:
    DialogueTreeController() { tree.SetAgent(this); }

    DialogueTree tree;

    // Runs the tree from its start node, which is entered at the tree's next step (this frame when
    // this component has not had its per-frame callback yet). A run still going is stopped first, its
    // callback told false. `onFinish` hears once how this run ended.
    void StartDialogue(std::function<void(bool success)> onFinish);
    void StartDialogue() { StartDialogue(nullptr); }
    // Stops the tree whether running or not.
    void StopDialogue() { tree.Stop(); }
    void PauseDialogue() { tree.Pause(); }
    void ResumeDialogue() { tree.Resume(); }

    bool isRunning() const { return tree.isRunning(); }
    bool isPaused() const { return tree.isPaused(); }
    DTNode* currentNode() const { return tree.currentNode(); }
    Blackboard& blackboard() { return tree.blackboard(); }

    void Update() override;
    void OnDestroy() override { tree.Abandon(); }
};

}  // namespace sk
