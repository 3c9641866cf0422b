#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/ComponentRegistry.h"

namespace engine {

class GameObject;
class Template;
class World;

// What the engine sandbox is made of, with no window: its own component
// registry (engine components and SandboxDirector, so the game's global
// registry is left alone), the sprite atlas, a resource store over the
// content folder and the "Sandbox" template. Tests run it headless; the
// Sandbox runner puts it in a window.
class SandboxScene {
public:
    static constexpr const char* kTemplateKey = "Sandbox";

    // Reads everything now; Ok() says whether the template loaded (refusals are logged).
    explicit SandboxScene(const std::filesystem::path& contentDir);
    SandboxScene(const SandboxScene&) = delete;
    SandboxScene& operator=(const SandboxScene&) = delete;

    bool Ok() const { return template_ != nullptr; }
    const SpriteAtlas& Atlas() const { return atlas_; }
    ResourceStore& Resources() { return *resources_; }

    // Every text its TextRenderers start with, for baking the font.
    std::vector<std::string> Texts() const;
    // The scene's root; only when Ok().
    GameObject& Instantiate(World& world) const;

private:
    ComponentRegistry registry_;  // before the store, which reads through it
    SpriteAtlas atlas_;
    std::unique_ptr<ResourceStore> resources_;
    std::shared_ptr<const Template> template_;
};

}  // namespace engine
