/*
 * Parses level text into a template, checks it against the level contract and instances it in a
 * headless world. Load refuses bad text before a world exists; the first accepted level makes
 * BuildWorld create the devices, the systems and the two manager objects, and later accepted
 * levels join that same world. Content, sprites and cached prefabs sit in one function-local
 * static that outlives each LevelWorld.
 */
#include "LevelWorld.h"

#include "GameRegistry.h"
#include "TemplateCache.h"
#include "core/EventBusSystem.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/AssetsSystem.h"
#include "engine/assets/ResourceStore.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLoader.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/LevelValidator.h"
#include "gameplay/WorldView.h"
#include "level/GameManager.h"

namespace fuzz {
namespace {

struct SharedContent {
    SharedContent() : resources(LOOLINE_CONTENT_DIR) {
        engine::Log::SetQuiet(true);
        GameRegistry::RegisterAll();
        engine::SkeletonContentCache::SetContentRoot(LOOLINE_CONTENT_DIR);
        atlas.LoadDirectory(std::string(LOOLINE_CONTENT_DIR) + "/sprites");
        resources.Library().SetContentCheck(&LevelValidator::ContentCheck);
        resources.SetWaitForLoads(true);
        CacheTemplates(resources.Library(), "Prefabs");
    }
    engine::ResourceStore resources;
    engine::SpriteAtlas atlas;
};

SharedContent& Shared() {
    static SharedContent shared;
    return shared;
}

}  // namespace

struct LevelWorld::Devices {
    // prefs is constructed from *store, so the store must be declared first; members die in
    // reverse order, so prefs is gone before the store.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs{*store};
    engine::NullRenderBackend backend;
    engine::Camera camera;
};

void LevelWorld::Prepare() {
    Shared();
}

LevelWorld::LevelWorld() = default;

void LevelWorld::BuildWorld() {
    SharedContent& shared = Shared();
    devices_ = std::make_unique<Devices>();
    EventManager::ResetForTests();
    world_ = std::make_unique<engine::World>();
    world_->AddSystem<engine::PhysicsSystem>(*world_);
    world_->AddSystem<engine::InputSystem>(*world_);
    world_->AddSystem<engine::TweenSystem>();
    world_->AddSystem<engine::AssetsSystem>(shared.resources);
    world_->AddSystem<EventBusSystem>(*world_);
    world_->AddSystem<WorldView>(shared.atlas, devices_->camera);
    world_->AddSystem<engine::RenderSystem>(*world_, devices_->backend, shared.atlas, devices_->camera);
    world_->CreateObject("PlayerData").AddComponent<PlayerDataManager>();
    world_->CreateObject("GameManager").AddComponent<GameManager>();
    // One frame passes before Load instances the level, so the level joins a world whose manager
    // objects have already been through a frame.
    world_->RunFrames(1);
}

LevelWorld::~LevelWorld() {
    if (!world_)
        return;
    // The render systems were built with the backend and camera that devices_ owns, so the world
    // is destroyed first, while both still exist.
    world_.reset();
    EventManager::ResetForTests();
}

engine::GameObject* LevelWorld::Load(std::string_view text) {
    engine::ResourceStore& resources = Shared().resources;
    engine::TemplateLoader loader(resources.Library().Registry(), &resources.Library(), /*useCache=*/true);
    engine::TemplateResult level = loader.Parse(text, "Level_Fuzz", "<fuzz>");
    // The parse result is tested first because the contract check dereferences its value; a
    // non-empty answer from the check means refusal.
    if (!level || !LevelValidator::ContentCheck("Level/Level_Fuzz", *level.value).empty()) {
        return nullptr;
    }
    if (!world_)
        BuildWorld();
    return &level.value->Instantiate(*world_);
}

}  // namespace fuzz
