/*
 * Holds one node's state and finds components by scanning its list with dynamic_cast, so asking
 * for a base class also finds derived ones. Searches through children or parents repeat that
 * single-object lookup along children_ or parent_. The object owns its components, but parent and
 * children are plain pointers.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Transform.h"

namespace engine {

class World;

// A node of the scene: name, tag, layer, active flag, parent and children,
// a transform and a list of components. Objects are created and destroyed
// through their World; destruction takes effect at the end of the frame.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& GetWorld() const { return world_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    GameObject* FindChild(std::string_view name) const;
    // Reparents; the world position stays unless `keepWorldPosition` is false.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // 1073741824 fits an int, and SetSiblingIndex clamps it to the last place.
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }

    // On an active object that is not under construction, Attach activates the component before
    // this returns, so values set through the returned reference come after activation. The
    // reference stays valid through the move, since only the owning pointer changes hands.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds a component made elsewhere (templates build them by type name).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    // The first match in the order of attachment. Components already marked for destruction are
    // passed over, though they are still in the list.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        GetComponents(found);
        return found;
    }
    // The same into `found`, reusing its memory (for calls made every step).
    template <typename T>
    void GetComponents(std::vector<T*>& found) const {
        // Earlier contents are dropped, so repeated calls on several objects do not add up in one
        // vector.
        found.clear();
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) {
                found.push_back(t);
            }
        }
    }
    // Depth first, this object included; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each child, so an inactive child cuts off its whole subtree.
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        // The first child's whole subtree is searched before the second child.
        for (GameObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    // Starts with this object itself and ignores whether the objects are active.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool IsDestroyRequested() const { return destroyRequested_; }
    // The weak pointer does not keep the token alive; it expires once the last shared owner is
    // gone.
    std::weak_ptr<LifeToken> LifeTokenOf() const { return token_; }

private:
    // Gives the World access to state that has no public setter here, such as destroyRequested_
    // and constructing_.
    friend class World;

    Component& Attach(std::unique_ptr<Component> component);

    World& world_;
    std::shared_ptr<LifeToken> token_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // This object's own flag; ActiveInHierarchy also needs it set on each ancestor.
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    // While set, Attach registers new components with the World but does not activate them.
    bool constructing_ = false;
    bool freeing_ = false;
    bool persistent_ = false;
    int scene_ = -1;
    GameObject* parent_ = nullptr;
    // The order is the sibling order that SetSiblingIndex changes.
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Declared last and so destroyed first: a component destructor run by ~GameObject must not use
    // it.
    Transform transform_;
};

}  // namespace engine
