/*
 * Hands sequences and delayed calls to World under this component's address, so they can be
 * stopped or cancelled per component.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"

namespace sk {

SequenceId Behaviour::StartSequence(Sequence sequence) { return World::StartSequence(this, std::move(sequence)); }
// Goes by the id alone; the owner is not passed.
void Behaviour::StopSequence(SequenceId id) { World::StopSequence(id); }
void Behaviour::StopAllSequences() { World::StopSequencesOf(this); }

// A repeat of 0 means a single call.
void Behaviour::Invoke(const std::string& method, float delaySeconds) { World::AddInvoke(this, method, delaySeconds, 0.f); }
void Behaviour::InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds) {
    World::AddInvoke(this, method, delaySeconds, repeatSeconds);
}
// No name means every pending call of this component.
void Behaviour::CancelInvoke() { World::CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& method) { World::CancelInvokes(this, &method); }
bool Behaviour::IsInvoking(const std::string& method) const { return World::IsInvoking(this, method); }

// The second type argument is the base; void marks the root.
SK_REGISTER(Component) { RegisterComponent<Component, void>("Component"); }
SK_REGISTER(Behaviour) {
    RegisterComponent<Behaviour, Component>("Behaviour");
}

}  // namespace sk
