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
    Loaded();
}

void TComponent::DestroyComponents() {
    FComponentState |= csDestroying;
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // The child removes itself from the list in its destructor; detach it
        // first so a throwing or odd destructor cannot loop here.
        FComponents.pop_back();
        c->FOwner = nullptr;
        delete c;
    }
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(FComponents.begin(), FComponents.end(), c);
    if (it != FComponents.end()) FComponents.erase(it);
}

}  // namespace qv
