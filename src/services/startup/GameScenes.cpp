/*
 * Checks the two scene templates, registers a builder for each with the world and turns a template
 * into root objects when its scene is loaded. Register does all its checks before it changes
 * anything, so a failure leaves the world without scenes.
 */
#include "services/startup/GameScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "services/startup/LoadingStartManager.h"

bool GameScenes::IsSceneTemplate(const engine::Template* scene, const char* key) {
    if (!scene) {
        engine::Log::Error(std::string("Scene template '") + key +
                           "' could not be loaded; the scenes are not registered");
        return false;
    }
    if (scene->Nodes().front().active) {
        engine::Log::Error(
            "Scene template " + scene->Source() +
            ": the root must be inactive (\"active\": false), or its holder would run as an object "
            "of the scene; the scenes are not registered");
        return false;
    }
    return true;
}

bool GameScenes::Register(engine::World& world, engine::ResourceStore& resources) {
    if (world.Scenes().SceneCount() != 0) {
        engine::Log::Error(
            "GameScenes: the world already has scenes; Loading and Game must be scenes 0 and 1");
        return false;
    }
    std::shared_ptr<const engine::Template> loading = resources.Load(kLoadingKey);
    std::shared_ptr<const engine::Template> game = resources.Load(kGameKey);
    // The second check is skipped when the first fails, so one bad template is logged at a time.
    if (!IsSceneTemplate(loading.get(), kLoadingKey) || !IsSceneTemplate(game.get(), kGameKey))
        return false;
    // The builder holds a share of the template, which keeps it alive for later loads of the
    // scene.
    world.Scenes().Register(kLoadingName, [loading](engine::World& w) { Build(w, *loading); });
    world.Scenes().Register(kGameName, [game](engine::World& w) { Build(w, *game); });
    LoadingStartManager::SetResources(&resources);
    return true;
}

void GameScenes::Build(engine::World& world, const engine::Template& scene) {
    engine::GameObject& holder = scene.Instantiate(world);
    // The list is copied because SetParent takes children away from the holder during the loop.
    // The holder is destroyed last, once its children are detached and no longer go with it.
    const std::vector<engine::GameObject*> roots = holder.Children();
    for (engine::GameObject* root : roots) root->SetParent(nullptr);
    world.Destroy(holder);
}
