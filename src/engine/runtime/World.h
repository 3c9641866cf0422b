#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/runtime/Clock.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

// One running game: its objects, clock, routines, scenes and engine systems.
// Tests build a world per case; nothing in the engine outlives its world.
//
// Frame order (World::Tick), the same headless and windowed:
//   0. systems' FrameStart;
//   1. while ≥ 0.02 s of game time is banked: every FixedUpdate, then each
//      system's PhysicsStep (physics, then trigger callbacks);
//   2. input delivery;  3. Start of new components, then every Update in
//   creation order;  4. routines whose wait is over;  5. tweens;
//   6. every LateUpdate;  7. destroys requested this frame, then a pending
//   scene load;  8. render.
// Objects and components waiting to be destroyed get no more hooks.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running (or the last one created); for the
    // game's static helpers, which have no other way to reach it.
    static World* Current();

    Clock& Time() { return clock_; }
    const Clock& Time() const { return clock_; }
    RoutineScheduler& Routines() { return routines_; }
    SceneManager& Scenes() { return scenes_; }

    // Runs one frame of `realDelta` seconds.
    void Tick(float realDelta);
    // Headless helpers: run frames of 1/60 s.
    void RunFrames(int frames, float frameTime = 1.0f / 60.0f);
    void RunFor(double seconds, float frameTime = 1.0f / 60.0f);

    // A new object in the current scene, active, at the root or under `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds an object tree without running any hook until FinishConstruction.
    GameObject& CreateObjectUnderConstruction(std::string name, GameObject* parent = nullptr);
    void FinishConstruction(GameObject& root);

    // Deferred to step 7 of this frame (or of the next, if called later).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // First active object with this name / tag, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->destroyRequested_ && (includeInactive || c->IsActiveAndEnabled())) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->destroyRequested_ && (includeInactive || c->IsActiveAndEnabled())) {
                found.push_back(t);
            }
        }
        return found;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back({std::type_index(typeid(T)), std::move(system)});
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& entry : systems_) {
            if (entry.type == std::type_index(typeid(T))) {
                return static_cast<T*>(entry.system.get());
            }
        }
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };

    // Life-cycle plumbing used by objects and components.
    void RegisterComponent(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunHook(void (Component::*hook)(), Component::Hook mark, std::vector<Component*>& callers);
    template <typename Leaving>
    void ForgetHooks(Leaving leaving);
    void FlushDestroys();
    void FreeTree(GameObject& object);
    void DestroyAllInScene(bool includePersistent);

    Clock clock_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    std::vector<SystemEntry> systems_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    // Per frame hook, the components that may fill it, in creation order:
    // one found empty leaves its list.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    bool tearingDown_ = false;
};

}  // namespace engine
