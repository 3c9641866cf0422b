/*
 * Builds a complete engine for tests, with null devices in place of screen and sound, and offers
 * helpers that put templates into its world. The constructor fills the registry, the atlas and the
 * mixer before it creates the EngineWorld, which receives them as its devices. Instantiate and
 * InstantiateText read a template through that same registry, and Child then finds parts of the
 * result by name.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Template.h"
#include "engine/setup/EngineComponents.h"
#include "engine/setup/EngineWorld.h"

namespace setup_test {

inline const std::filesystem::path kContent = LOOLINE_CONTENT_DIR;
// Found beside the content folder: /x/content leads to /x/tests/fixtures/engine. The path must not
// end in a slash, as parent_path would then return the content folder itself.
inline const std::filesystem::path kFixtures =
    std::filesystem::path(LOOLINE_CONTENT_DIR).parent_path() / "tests" / "fixtures" / "engine";

// An engine world on a null backend, with the shipped sprites and skeletons,
// a registry holding every engine component and one sound, "Beep".
struct HeadlessEngine {
    engine::ComponentRegistry registry;
    engine::SpriteAtlas atlas;
    // Takes the registry, which therefore has to be declared above it.
    engine::ResourceStore resources{kContent, registry};
    engine::NullRenderBackend backend;
    engine::AudioSystem audio{std::make_unique<engine::NullAudioBackend>()};
    engine::ClipSynth clips{{{"Beep", [] {
                                  engine::SynthBuffer b(0.2);
                                  b.AddTone({.length = 0.2});
                                  return b.ToPcm(0.8f);
                              }}}};
    // Declared last so that it is destroyed first, while the devices it was given still exist.
    std::unique_ptr<engine::EngineWorld> engine;

    HeadlessEngine() {
        engine::RegisterEngineComponents(registry);
        // Set through a static call and not reset by a destructor here, so it outlasts this
        // engine.
        engine::SkeletonContentCache::SetContentRoot(kContent);
        atlas.LoadDirectory((kContent / "sprites").string());
        audio.Mixer().AddGroup("FX", "FXVol");
        resources.SetWaitForLoads(true);
        engine = std::make_unique<engine::EngineWorld>(
            engine::EngineWorld::Devices{backend, atlas, resources, &audio, &clips});
    }

    engine::World& World() { return engine->GetWorld(); }

    // A fixture file instantiated into the world; null (and the reason in the log) when refused.
    engine::GameObject* Instantiate(const std::string& fixture) {
        engine::TemplateResult loaded = engine::Template::Load(kFixtures / fixture, registry);
        // The loaded template ends with this function, while the instance lives on in the world.
        return loaded ? &loaded.value->Instantiate(World()) : nullptr;
    }
    engine::GameObject* InstantiateText(const std::string& json) {
        engine::TemplateResult loaded = engine::Template::Parse(json, "Inline", registry);
        return loaded ? &loaded.value->Instantiate(World()) : nullptr;
    }
    // Looks at direct children only and returns the first of that name. A missing one throws, so
    // the test fails with the name in the message.
    engine::GameObject& Child(engine::GameObject& root, const std::string& name) {
        for (engine::GameObject* child : root.Children()) {
            if (child->Name() == name)
                return *child;
        }
        throw std::runtime_error("no child " + name);
    }
};

}  // namespace setup_test
