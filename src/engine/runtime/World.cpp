/*
 * Owns the game objects, runs the life-cycle hooks of their components and drives each frame
 * through Tick. Activation calls Awake and OnEnable at once but only queues Start;
 * RunPendingStarts works through that queue, and RunHook then serves components that are started
 * and enabled. Destroy merely marks and queues, so pointers stay usable while hooks run, and
 * FlushDestroys frees the memory later in the frame. The component lists hold raw pointers and own
 * nothing, so they must be purged before the memory they point to is freed.
 */
#include "engine/runtime/World.h"

#include <algorithm>

namespace engine {
namespace {

World* g_current = nullptr;

}  // namespace

World::World() : routines_(clock_), scenes_(*this) {
    g_current = this;
}

World::~World() {
    tearingDown_ = true;
    // Objects go while the systems, routines and scenes still exist, because OnDisable and
    // OnDestroy run here and may reach them through the world.
    DestroyAllInScene(true);
    FlushDestroys();
    systems_.clear();
    // A world created or ticked later may have taken over as the current one; its pointer must
    // stay.
    if (g_current == this) {
        g_current = nullptr;
    }
}

World* World::Current() {
    return g_current;
}

// ---------------------------------------------------------------- frame

void World::Tick(float realDelta) {
    g_current = this;
    float gameDelta = clock_.BeginFrame(realDelta);
    for (auto& s : systems_) s.system->FrameStart();
    // Components activated since the last frame get their Start before their first FixedUpdate.
    RunPendingStarts();
    RunFixedSteps();
    for (auto& s : systems_) s.system->DeliverInput();
    // Fixed steps and input delivery may have activated more components; this second pass starts
    // them before their first Update.
    RunPendingStarts();
    RunHook(&Component::Update, Component::kUpdate, updaters_);
    routines_.ResumeReady();
    for (auto& s : systems_) s.system->AdvanceTweens(gameDelta, clock_.UnscaledDeltaTime());
    RunHook(&Component::LateUpdate, Component::kLateUpdate, lateUpdaters_);
    // Comes before the scene update and Render, so neither meets an object whose destruction was
    // requested earlier in the frame.
    FlushDestroys();
    scenes_.Update();
    for (auto& s : systems_) s.system->Render();
}

void World::RunFrames(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) {
        Tick(frameTime);
    }
}

void World::RunFor(double seconds, float frameTime) {
    // The tiny slack keeps rounding in the accumulated time from costing an extra frame. Only
    // whole frames run, so the end may be overshot by part of one.
    double end = clock_.RealTime() + seconds - 1e-9;
    while (clock_.RealTime() < end) {
        Tick(frameTime);
    }
}

void World::RunFixedSteps() {
    while (clock_.TakeFixedStep()) {
        clock_.SetInFixedStep(true);
        RunHook(&Component::FixedUpdate, Component::kFixedUpdate, fixedUpdaters_);
        for (auto& s : systems_) s.system->PhysicsStep(Clock::kFixedDeltaTime);
        clock_.SetInFixedStep(false);
    }
}

void World::RunHook(void (Component::*hook)(), Component::Hook mark, std::vector<Component*>& callers) {
    // Components added during the pass wait for the next frame.
    const std::size_t count = callers.size();
    bool foundEmpty = false;
    // A hook may add components and make the vector reallocate, which an index survives and an
    // iterator would not; the second test covers a list that shrinks during the pass.
    for (std::size_t i = 0; i < count && i < callers.size(); ++i) {
        Component* c = callers[i];
        // Tested right before each call, since a hook earlier in this pass may have disabled or
        // destroyed this component.
        if (c->hookEnabled_ && c->started_ && !c->destroyRequested_ && !c->object_->destroyRequested_) {
            (c->*hook)();
            foundEmpty = foundEmpty || (c->emptyHooks_ & mark);
        }
    }
    // Removal waits for the end of the loop; erasing inside it would shift the later components
    // and skip one.
    if (foundEmpty)
        std::erase_if(callers, [mark](Component* c) { return (c->emptyHooks_ & mark) != 0; });
}

template <typename Leaving>
void World::ForgetHooks(Leaving leaving) {
    for (auto* callers : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) std::erase_if(*callers, leaving);
}

void World::RunPendingStarts() {
    // Start may add components that need a Start of their own: index loop.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c || c->started_ || c->IsDestroyRequested() || !c->hookEnabled_) {
            continue;
        }
        // Set before the call, so a Start that switches its own component off and on again does
        // not queue a second Start.
        c->started_ = true;
        c->Start();
    }
    // A component disabled before its Start stays queued until it is enabled again. Enabling it
    // queues it a second time, and the started_ test above skips that duplicate.
    pendingStarts_.erase(
        std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                       [](Component* c) { return !c || c->started_ || c->destroyRequested_; }),
        pendingStarts_.end());
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // Stays valid when objects_ grows, because the vector moves the owning pointers and not the
    // objects.
    GameObject& ref = *object;
    ref.scene_ = scenes_.ActiveIndex();
    objects_.push_back(std::move(object));
    if (parent) {
        ref.SetParent(parent, false);
    }
    return ref;
}

GameObject& World::CreateObjectUnderConstruction(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // While this is set, ActivateComponent and ActivateTree return early, which is what holds the
    // hooks back.
    ref.constructing_ = true;
    ref.scene_ = scenes_.ActiveIndex();
    objects_.push_back(std::move(object));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    return ref;
}

// Clears the flag on the whole tree before the first hook runs, so a hook that activates another
// part of the new tree is not turned away. Under an inactive parent no hook runs yet; Awake then
// waits for a later activation.
void World::FinishConstruction(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->constructing_ = false;
        for (GameObject* child : o->children_) stack.push_back(child);
    }
    if (root.ActiveInHierarchy()) {
        ActivateTree(root);
    }
}

// Marks the whole subtree at once, so searches and frame hooks skip it from now on, but queues
// only the top object: FreeTree collects the descendants itself.
void World::Destroy(GameObject& object) {
    if (object.destroyRequested_) {
        return;
    }
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (GameObject* child : o->children_) stack.push_back(child);
    }
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyRequested_) {
        return;
    }
    component.destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // DestroyAllInScene reads this flag on root objects only, so setting it on a child would have
    // no effect.
    root->persistent_ = true;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name_ == name && !o->destroyRequested_ && o->ActiveInHierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->tag_ == tag && !o->destroyRequested_ && o->ActiveInHierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_) {
        if (o->tag_ == tag && !o->destroyRequested_ && o->ActiveInHierarchy()) {
            found.push_back(o.get());
        }
    }
    return found;
}

// ---------------------------------------------------------------- life cycle

void World::RegisterComponent(Component& component) {
    // Joins all three hook lists whether or not it fills those hooks; RunHook drops it from a list
    // once that hook proves empty.
    components_.push_back(&component);
    for (auto* callers : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) callers->push_back(&component);
}

void World::ActivateComponent(Component& c) {
    GameObject& o = *c.object_;
    if (c.destroyRequested_ || o.constructing_ || !o.ActiveInHierarchy()) {
        return;
    }
    // Awake runs once, even for a component that is itself disabled; OnEnable and Start wait for
    // enabled_.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have switched the object off or destroyed it.
        if (c.destroyRequested_ || !o.ActiveInHierarchy()) {
            return;
        }
    }
    if (c.enabled_ && !c.hookEnabled_) {
        c.hookEnabled_ = true;
        c.OnEnable();
        if (!c.started_) {
            pendingStarts_.push_back(&c);
        }
    }
}

// hookEnabled_ is true only between OnEnable and OnDisable, so the early return keeps the two
// paired and makes repeated calls harmless.
void World::DeactivateComponent(Component& c) {
    if (!c.hookEnabled_) {
        return;
    }
    c.hookEnabled_ = false;
    routines_.StopAllOf(&c);
    c.OnDisable();
}

void World::ActivateTree(GameObject& object) {
    if (object.constructing_ || !object.ActiveInHierarchy()) {
        return;
    }
    // Copies: hooks may add components or children while we walk.
    std::vector<Component*> components;
    for (auto& c : object.components_) components.push_back(c.get());
    for (Component* c : components) {
        ActivateComponent(*c);
    }
    // Copied after the component hooks have run, so children they added are included. Parents are
    // thus activated before children; DeactivateTree goes the other way round.
    std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) {
        if (child->activeSelf_) {
            ActivateTree(*child);
        }
    }
}

void World::DeactivateTree(GameObject& object) {
    std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) {
        DeactivateTree(*child);
    }
    std::vector<Component*> components;
    for (auto& c : object.components_) components.push_back(c.get());
    for (Component* c : components) {
        DeactivateComponent(*c);
    }
}

void World::FlushDestroys() {
    // Destroy hooks may request more destroys: loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved out first because hooks below may append to the member while this
        // loop runs; the outer loop picks those requests up.
        auto componentQueue = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : componentQueue) {
            Component* c = ref.Get();
            if (!c)
                continue;
            DeactivateComponent(*c);
            if (c->awoken_)
                c->OnDestroy();
            // OnDestroy may have started routines after DeactivateComponent stopped the earlier
            // ones.
            routines_.StopAllOf(c);
            GameObject& o = *c->object_;
            // Every raw pointer to the component must be gone before the erase on its object's
            // list, which frees it.
            components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
            ForgetHooks([c](Component* other) { return other == c; });
            std::erase(pendingStarts_, c);
            auto& list = o.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objectQueue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objectQueue) {
            // Null when the object was already freed together with its parent earlier in the
            // queue.
            if (GameObject* o = ref.Get())
                FreeTree(*o);
        }
    }
}

void World::FreeTree(GameObject& object) {
    if (object.ActiveInHierarchy()) {
        DeactivateTree(object);
    }
    std::vector<GameObject*> subtree{&object};
    // The vector grows while it is walked, which collects the whole subtree level by level.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (GameObject* child : subtree[i]->children_) subtree.push_back(child);
    }
    // All OnDestroy hooks run before anything is freed, so a hook can still reach other objects of
    // the same tree.
    for (GameObject* o : subtree) {
        o->freeing_ = true;
        for (auto& c : o->components_) {
            c->destroyRequested_ = true;
            if (c->awoken_)
                c->OnDestroy();
            routines_.StopAllOf(c.get());
        }
    }
    if (object.parent_ && !object.parent_->freeing_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    }
    // These predicates read freeing_ through the component's object, so the lists must be purged
    // before the last line releases the objects.
    std::erase_if(components_, [](Component* c) { return c->object_->freeing_; });
    ForgetHooks([](Component* c) { return c->object_->freeing_; });
    std::erase_if(pendingStarts_, [](Component* c) { return c->object_->freeing_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->freeing_; });
}

// Only marks and queues the roots, and Destroy extends the mark to their descendants; the memory
// goes at the next FlushDestroys.
void World::DestroyAllInScene(bool includePersistent) {
    for (const auto& o : objects_) {
        if (!o->parent_ && (includePersistent || !o->persistent_)) {
            Destroy(*o);
        }
    }
}

}  // namespace engine
