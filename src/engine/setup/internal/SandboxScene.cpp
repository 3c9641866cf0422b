/*
 * Loads the sandbox content once, in the constructor, and then builds scenes or lists texts from
 * the loaded template. The order in the constructor matters: the component types must be
 * registered before the store reads the template through the registry. Texts reads the template's
 * own data, so it needs no World.
 */
#include "engine/setup/internal/SandboxScene.h"

#include <string_view>
#include <variant>

#include "engine/anim/SkeletonContentCache.h"
#include "engine/runtime/Template.h"
#include "engine/setup/EngineComponents.h"
#include "engine/setup/internal/SandboxDirector.h"

namespace engine {
namespace {

constexpr std::string_view kTextType = "TextRenderer";
constexpr std::string_view kTextField = "text";

}  // namespace

SandboxScene::SandboxScene(const std::filesystem::path& contentDir) {
    RegisterEngineComponents(registry_);
    SandboxDirector::Register(registry_);
    SkeletonContentCache::SetContentRoot(contentDir);
    atlas_.LoadDirectory((contentDir / "sprites").string());
    resources_ = std::make_unique<ResourceStore>(contentDir, registry_);
    template_ = resources_->Load(kTemplateKey);
}

std::vector<std::string> SandboxScene::Texts() const {
    std::vector<std::string> texts;
    if (!template_) {
        return texts;
    }
    for (const TemplateNode& node : template_->Nodes()) {
        for (const TemplateComponent& component : node.components) {
            if (component.type->Name() != kTextType) {
                continue;
            }
            for (const TemplateField& field : component.fields) {
                // The template stores a field as an index into its type's field list, so the name
                // is looked up there. A text the template does not set adds nothing to the result.
                if (component.type->Fields()[field.field].name == kTextField) {
                    texts.push_back(std::get<std::string>(field.value.items.front()));
                }
            }
        }
    }
    return texts;
}

GameObject& SandboxScene::Instantiate(World& world) const {
    return template_->Instantiate(world);
}

}  // namespace engine
