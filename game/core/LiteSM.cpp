/*
 * Moves between states in two steps: SetNextState records a name in mNextState, and Update looks
 * it up, exits the old state and enters the new one. Callbacks may call back into the machine, so
 * Update works on its own shared pointers.
 */
#include "game/core/LiteSM.h"

namespace ORVEX {

LiteSM::~LiteSM() {
    // States are shared and can outlive the machine. One that has since been added to another
    // machine keeps that machine as its performer.
    for (auto& [name, state] : mStates)
        if (state->Performer == this) state->Performer = nullptr;
    // The current state can be absent from the map: if an exit callback calls Clear, Update still
    // enters the state it had already found.
    if (mCurState && mCurState->Performer == this) mCurState->Performer = nullptr;
}

void LiteSM::AddState(const std::string& name, const std::shared_ptr<LiteState>& state) {
    // Both checks come before any change, so a refused state keeps its old name and performer.
    if (!state) throw std::invalid_argument("LiteSM: no state given for \"" + name + "\"");
    if (mStates.count(name)) throw std::invalid_argument("LiteSM: a state named \"" + name + "\" is already present");
    state->Name = name;
    state->Performer = this;
    mStates.emplace(name, state);
}

std::shared_ptr<LiteState> LiteSM::Add(const std::string& name, ED_1Param<LiteState&> onEnter,
                                       ED_1Param<LiteState&> onUpdate, ED_1Param<LiteState&> onExit) {
    auto state = std::make_shared<LiteState>();
    state->OnEnter = std::move(onEnter);
    state->OnUpdate = std::move(onUpdate);
    state->OnExit = std::move(onExit);
    return Add(name, state);
}

void LiteSM::Clear() {
    mCurState.reset();
    mStates.clear();
}

void LiteSM::SetNextState(const std::string& name) {
    if (mStateLocked) return;
    if (mCurState && mCurState->Name == name) {
        mNextState = None;
        return;
    }
    mNextState = name;
    if (name == None && mCurState) {
        // Detached first, so an exit callback that asks for "None" again cannot exit twice.
        auto old = std::move(mCurState);
        mCurState.reset();
        old->OnNotifyExit();
    }
}

void LiteSM::Update(float deltaTime) {
    if (mNextState != None) {
        auto it = mStates.find(mNextState);
        if (it == mStates.end()) {
            std::string missing = mNextState;
            // Dropped, or every later Update would fail the same way.
            mNextState = None;
            throw std::out_of_range("LiteSM: no state named \"" + missing + "\"");
        }
        auto next = it->second;
        next->LastState = mCurState ? mCurState->Name : None;
        next->TickTime = 0.f;
        if (auto old = mCurState) old->OnNotifyExit();
        // Cleared between exit and entry: a request made by the exit callback is discarded, while
        // one made by the enter callback waits for the next Update.
        mNextState = None;
        mCurState = next;
        next->OnNotifyEnter();
        return;
    }
    // The copy keeps the state alive if its own update callback leaves it or clears the machine.
    if (auto cur = mCurState) {
        cur->TickTime += deltaTime;
        cur->OnNotifyUpdate();
    }
}

}  // namespace ORVEX
