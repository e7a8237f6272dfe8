/*
 * Links the names in a controller to indexes and checks that they fit together. Validate goes
 * through parameters, states and any-state transitions, handing each transition to
 * ResolveTransition, and collects errors instead of stopping at the first. It runs after a
 * controller is read; Resolve runs it for one that is not resolved yet and logs what it finds. The
 * verdict is kept until Changed is called.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

namespace sk {

// The index is a position in states, so links made from it go stale when states are reordered or
// removed; call Changed after such an edit.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// An empty defaultState picks state 0, but a name that matches no state gives -1, which Validate
// reports.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    return FindState(defaultState);
}

void AnimatorController::ResolveTransition(AnimatorStateTransition& t, ReadContext& ctx, bool anyState) {
    t.destination = FindState(t.to);
    if (t.destination < 0) ctx.Error("transition to unknown state \"" + t.to + "\"");
    // With neither, the transition would have nothing to wait for.
    if (t.conditions.empty() && !t.hasExitTime)
        ctx.Error("a transition to \"" + t.to + "\" needs a condition or an exit time");
    if (anyState && t.hasExitTime) ctx.Error("an any-state transition has no exit time");
    if (t.duration < 0.f) ctx.Error("a transition's duration is 0 or more");
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        ReadContext::PathScope scope(ctx, "conditions");
        AnimatorCondition& c = t.conditions[i];
        c.parameterIndex = FindParameter(c.parameter);
        // The type check below would index parameters with -1, so this condition ends here and the
        // next one is still checked.
        if (c.parameterIndex < 0) {
            ctx.Error("condition on unknown parameter \"" + c.parameter + "\"");
            continue;
        }
        const auto type = parameters[c.parameterIndex].type;
        // Bool and Trigger count as switches, Float and Int as numbers. Greater on a Bool is
        // therefore refused, and so is Equals on a Float, since equality is kept for Int.
        const bool isSwitch = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        bool fits = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: case AnimatorConditionMode::IfNot: fits = isSwitch; break;
            case AnimatorConditionMode::Greater: case AnimatorConditionMode::Less: fits = !isSwitch; break;
            case AnimatorConditionMode::Equals: case AnimatorConditionMode::NotEqual:
                fits = type == AnimatorControllerParameterType::Int;
                break;
        }
        if (!fits)
            ctx.Error(std::string("condition ") + ConditionModeName(c.mode) + " does not fit " +
                      ParameterTypeName(type) + " \"" + c.parameter + "\"");
        // IfNot passes the fit test above because a trigger counts as a switch, so it has to be
        // refused separately.
        if (type == AnimatorControllerParameterType::Trigger && c.mode == AnimatorConditionMode::IfNot)
            ctx.Error("trigger \"" + c.parameter + "\" can only be tested with If");
    }
}

void AnimatorController::Validate(ReadContext& ctx) {
    // The context may already hold errors from elsewhere in the read. Only those added from here
    // on make this controller invalid: 2 before and 2 after still counts as valid.
    const std::size_t errorsBefore = ctx.errors().size();
    // Each parameter is compared with the ones before it, so a name used three times gives three
    // errors, one per pair.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (parameters[i].name == parameters[k].name) ctx.Error("two parameters named \"" + parameters[i].name + "\"");
    if (states.empty()) ctx.Error("a controller needs at least one state");
    else if (defaultStateIndex() < 0) ctx.Error("default state \"" + defaultState + "\" is not a state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        AnimatorState& s = states[i];
        ReadContext::PathScope scope(ctx, "states");
        // A state without a name appears in the error path by its position.
        ReadContext::PathScope named(ctx, s.name.empty() ? std::to_string(i) : s.name);
        if (s.name.empty()) ctx.Error("a state needs a name");
        for (std::size_t k = 0; k < i; ++k)
            if (states[k].name == s.name) ctx.Error("two states named \"" + s.name + "\"");
        if (s.clip && s.blendTree) ctx.Error("a state plays a clip or a blend tree, not both");
        if (s.blendTree) {
            s.blendTree->parameterIndex = FindParameter(s.blendTree->parameter);
            if (s.blendTree->parameterIndex < 0)
                ctx.Error("blend tree on unknown parameter \"" + s.blendTree->parameter + "\"");
            else if (parameters[s.blendTree->parameterIndex].type != AnimatorControllerParameterType::Float)
                ctx.Error("blend tree parameter \"" + s.blendTree->parameter + "\" is not a Float");
        }
        for (auto& t : s.transitions) ResolveTransition(t, ctx, false);
    }
    {
        ReadContext::PathScope scope(ctx, "anyStateTransitions");
        for (auto& t : anyStateTransitions) ResolveTransition(t, ctx, true);
    }
    // Set even when errors were found, so that Resolve returns the stored verdict instead of
    // logging the same problems on each use.
    resolved_ = true;
    valid_ = ctx.errors().size() == errorsBefore;
}

bool AnimatorController::Resolve() {
    if (resolved_) return valid_;
    // The context is labelled with the asset's file when the controller has a path, and with a
    // general name when it was built in code.
    ReadContext ctx(path().empty() ? std::string("animator controller") : "Resources/" + path() + ".json");
    Validate(ctx);
    for (auto& e : ctx.errors()) Log::Error(e);
    return valid_;
}

SK_REGISTER(AnimatorController) {
    RegisterAsset<AnimatorController, SettingsAsset>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("states", &AnimatorController::states)
        .Field("anyStateTransitions", &AnimatorController::anyStateTransitions)
        .AfterRead(&AnimatorController::Validate);
}

}  // namespace sk
