#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Progress of an asynchronous scene load. The scene is prepared in the
// frame after the request (progress 0.9) and becomes the active scene at the
// end of the first frame in which activation is allowed (progress 1).
class SceneLoadOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
};

// Scenes by name and build index. A scene is a function that populates the
// world; loading one destroys every object that is not kept across loads.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    // Index = registration order.
    int Register(std::string name, Builder builder);
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    int IndexOf(std::string_view name) const;

    // Deferred to the end of the current frame; false for an unknown scene.
    bool Load(std::string_view name);
    bool Load(int index);
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadAsync(int index);

    // The active scene: -1 before any load.
    int ActiveIndex() const { return active_; }
    const std::string& ActiveName() const;

    // Frame step 7 (after destroys): advances pending loads.
    void Update();

private:
    struct Scene {
        std::string name;
        Builder builder;
    };
    struct Pending {
        int index;
        std::shared_ptr<SceneLoadOperation> operation;
        long requestedFrame;
    };

    void Activate(int index);

    World& world_;
    std::vector<Scene> scenes_;
    std::vector<Pending> pending_;
    int active_ = -1;
};

}  // namespace engine
