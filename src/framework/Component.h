// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv {

enum TComponentStateFlag : unsigned {
    csLoading = 1,
    csDestroying = 4,
};
using TComponentState = unsigned;

// Base of everything placed on a form. An owner destroys what it owns, in
// reverse order of creation, while the owner itself is still whole.
class TComponent {
public:
    explicit TComponent(TComponent* owner);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<std::size_t>(index)); }
    TComponent* FindComponent(const std::string& name) const;
    TComponentState ComponentState() const { return FComponentState; }
    long Tag() const { return FTag; }
    void SetTag(long tag) { FTag = tag; }

    // Called once the window's layout is built, on every owned component and
    // then on the owner.
    virtual void Loaded();
    // Sends the loaded notification to every owned component that has not
    // had it yet, then to this one if it has not. A form built in code calls
    // it at the end of its construction; calling it again reaches only
    // components added since.
    void NotifyLoaded();
    // Frees the owned components now; owners call it first thing in their
    // destructor so that owned components may still read them.
    void DestroyComponents();

protected:
    void SetComponentState(TComponentState s) { FComponentState = s; }

private:
    void InsertComponent(TComponent* c) { FComponents.push_back(c); }
    void RemoveComponent(TComponent* c);

    std::string FName;
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
    TComponentState FComponentState = 0;
    long FTag = 0;
    bool FLoadedSent = false;
};

// The event every component may raise: something happened to Sender.
using TNotifyEvent = std::function<void(TComponent* Sender)>;

}  // namespace qv
