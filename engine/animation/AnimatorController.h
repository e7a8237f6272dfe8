#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/core/SettingsAsset.h"

namespace sk {

// The state machine an animator runs, from "Resources/<path>.json":
//   {"type": "AnimatorController", "parameters": [AnimatorControllerParameter...],
//    "defaultState": "Idle", "states": [AnimatorState...], "anyStateTransitions": [AnimatorStateTransition...]}
// Any-state transitions are tested before the current state's own, each list in order; the first that
// can be taken is. Names are checked when the file is read: every transition's state, every
// condition's parameter and mode, every blend tree's parameter.
class AnimatorController : public SettingsAsset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int defaultStateIndex() const;

    // Links names to indexes and checks them (done when read from a file). A controller built or
    // changed in code resolves again on its next use, its problems going to the log.
    void Validate(ReadContext& ctx);
    bool Resolve();
    bool resolved() const { return resolved_; }
    void Changed() { resolved_ = false; }

private:
    void ResolveTransition(AnimatorStateTransition& t, ReadContext& ctx, bool anyState);
    bool resolved_ = false;
    bool valid_ = false;
};

}  // namespace sk
