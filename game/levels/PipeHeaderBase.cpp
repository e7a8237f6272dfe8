/*
 * Links pipe ends that touch and hands the opening and closing of the flow across the link.
 * Trigger contacts set and clear LinkPipe, while State records which way fluid runs through this
 * end. Opening and closing change State first or last and call the same method on the linked end.
 * The spill effect is made only for an InToOut end and hangs below it.
 */
#include "game/levels/PipeHeaderBase.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"

namespace {
constexpr const char* kTag = "PipeHead";
}

void PipeHeaderBase::OpenFuild(HeaderState state, PipeFluid::FluidType type) {
    State = state;
    if (state == HeaderState::InToOut && LinkPipe) LinkPipe->OpenFuild(HeaderState::OutToIn, type);
}

// Unforced, an InToOut end closes just the end it feeds and keeps its State, so the flow can be
// reopened later; an OutToIn end falls back to None. By force, either kind ends at None. The early
// return on None ends the calls that linked ends make to each other.
void PipeHeaderBase::CloseFuild(bool forceClose) {
    if (State == HeaderState::None) return;
    if (forceClose) {
        if (LinkPipe) LinkPipe->CloseFuild(false);
        State = HeaderState::None;
    } else if (State == HeaderState::InToOut) {
        if (LinkPipe) LinkPipe->CloseFuild(false);
    } else {
        State = HeaderState::None;
    }
}

PipeFluid::FluidType PipeHeaderBase::GetFluidType() const {
    sk::Transform* parent = transform()->parent();
    // The search starts at the parent because the fluid is made as this end's sibling, not below
    // it.
    sk::SceneObject* owner = parent ? parent->sceneObject() : sceneObject();
    if (auto* fluid = owner->GetComponentInChildren<PipeFluid>()) return fluid->CurrentType;
    return PipeFluid::FluidType::Green;
}

void PipeHeaderBase::EffectShow(bool show) {
    if (!show) {
        if (effect) sk::Object::Destroy(effect->sceneObject());
        effect = nullptr;
        return;
    }
    if (State != HeaderState::InToOut || effect) return;
    auto tmpl = PipeFluid::LoadEffect(GetFluidType());
    if (!tmpl) return;
    sk::SceneObject* made = tmpl->Instantiate(transform());
    if (!made) return;
    made->transform()->setPosition(transform()->position());
    // Spills away from the pipe: its up is the opposite of the end's up.
    const sk::Vector3 up = transform()->up();
    // With an up of (1, 0) this gives 90 degrees, which turns the effect's up to (-1, 0).
    const float angle = std::atan2(up.x, -up.y) * 57.29578f;
    made->transform()->setRotation(sk::Quaternion::Euler(0.f, 0.f, angle));
    effect = made->GetComponentInChildren<sk::ParticleSystem>();
}

void PipeHeaderBase::OnTriggerStay2D(sk::Collider2D* other) {
    if (LinkPipe || !other || !other->sceneObject()->CompareTag(kTag)) return;
    auto* header = other->sceneObject()->GetComponent<PipeHeaderBase>();
    if (!header || header == this) return;
    // A partner held by a third end is refused, which keeps links in pairs.
    if (header->LinkPipe && header->LinkPipe.get() != this) return;
    // Two ends that both carry flow never join.
    if (State != HeaderState::None && header->State != HeaderState::None) return;
    LinkPipe = header;
}

void PipeHeaderBase::OnTriggerExit2D(sk::Collider2D* other) {
    if (!other || !other->sceneObject()->CompareTag(kTag)) return;
    if (LinkPipe && LinkPipe->sceneObject() == other->sceneObject()) LinkPipe = nullptr;
}

SK_REGISTER(PipeHeaderBase) {
    sk::RegisterComponent<PipeHeaderBase, sk::Behaviour>("PipeHeaderBase")
        .Field("LinkPipe", &PipeHeaderBase::LinkPipe)
        .Field("linkPoint", &PipeHeaderBase::linkPoint)
        .Field("State", &PipeHeaderBase::State);
}
