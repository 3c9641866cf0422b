/*
 * Keeps the object tree consistent and tells the World when a change in it switches objects on or
 * off. parent_ and the parent's children_ are two sides of one link and are changed together.
 * SetActive and SetParent compare the effective active state before and after their change and
 * call the World only if it differs.
 */
#include "engine/runtime/GameObject.h"

#include <algorithm>

#include "engine/runtime/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), token_(std::make_shared<LifeToken>()), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    // Under an inactive parent, SetActive(true) stores the flag, but the state is false before and
    // after, so the World is not called.
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive) {
        world_.ActivateTree(*this);
    } else if (wasActive && !isActive) {
        world_.DeactivateTree(*this);
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) {
        return;
    }
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            return;  // would make a cycle
        }
    }
    // Read while the old parent is still linked, to be written back after the move.
    Vec2 position = transform_.Position();
    float rotation = transform_.Rotation();
    bool wasActive = ActiveInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (keepWorldPosition) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
    }
    // Done last, so the World sees the new parent and the final transform.
    bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive) {
        world_.ActivateTree(*this);
    } else if (wasActive && !isActive) {
        world_.DeactivateTree(*this);
    }
}

int GameObject::SiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the size no longer counts this object. Moving A to 1 in A, B,
    // C leaves B, C and then gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move, which leaves `component` null. object_ is set before the World is
    // told of the component.
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    world_.RegisterComponent(ref);
    if (!constructing_ && ActiveInHierarchy()) {
        world_.ActivateComponent(ref);
    }
    return ref;
}

}  // namespace engine
