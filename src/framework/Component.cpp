// SPDX-License-Identifier: MIT
#include "Component.h"

#include <algorithm>

namespace qv {

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
    if (FOwner) FOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    FComponentState |= csDestroying;
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (auto* c : FComponents)
        if (c->Name() == name) return c;
    return nullptr;
}

void TComponent::Loaded() { FComponentState &= ~csLoading; }

void TComponent::NotifyLoaded() {
    for (std::size_t i = 0; i < FComponents.size(); ++i) FComponents[i]->NotifyLoaded();
    if (FLoadedSent) return;
    FLoadedSent = true;
    Loaded();
}

void TComponent::DestroyComponents() {
    FComponentState |= csDestroying;
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // Taken off the list first so an odd destructor cannot loop here; the
        // child keeps its owner so that its destructor may still read it.
        FComponents.pop_back();
        delete c;
    }
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(FComponents.begin(), FComponents.end(), c);
    if (it != FComponents.end()) FComponents.erase(it);
}

}  // namespace qv
