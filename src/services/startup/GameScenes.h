#pragma once

namespace engine {
class ResourceStore;
class Template;
class World;
}  // namespace engine

// The app's two scenes, authored as templates: scene 0 "Loading"
// (Scenes/Loading: the loading screen and the managers that live for the
// whole run) and scene 1 "Game" (Scenes/Game: the screen stack and the
// level flow). A scene template's root is an inactive holder; building the
// scene makes each of its children a root object of the scene, in order,
// so each manager can persist on its own, and drops the holder.
//
// The app, once per world, after every component, enum and layer is
// registered and before the first frame:
//     GameScenes::Register(world, resources);
//     world.Scenes().Load(GameScenes::kLoading);
class GameScenes {
public:
    static constexpr int kLoading = 0;
    static constexpr int kGame = 1;
    static constexpr const char* kLoadingName = "Loading";
    static constexpr const char* kGameName = "Game";
    static constexpr const char* kLoadingKey = "Scenes/Loading";
    static constexpr const char* kGameKey = "Scenes/Game";

    // Loads both templates from `resources`, registers them as scenes 0 and
    // 1, and hands `resources` to the loading manager for the character
    // icon. False (the reason logged, nothing registered) when the world
    // already has scenes or a template is missing, refused or has an active
    // root. `resources` must outlive the world.
    static bool Register(engine::World& world, engine::ResourceStore& resources);

    // Builds `scene` into `world` as described above.
    static void Build(engine::World& world, const engine::Template& scene);

private:
    static bool IsSceneTemplate(const engine::Template* scene, const char* key);
};
