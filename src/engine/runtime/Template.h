#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/TemplateNode.h"
#include "engine/runtime/TemplateResult.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class GameObject;
class TemplateLibrary;
class World;

// A validated, immutable object tree read from a template file. Everything
// that can be wrong with the file was refused when it loaded, so building
// an instance cannot fail. Shared by every instance and by the caches; it
// points into its component registry, which must outlive it.
class Template {
public:
    // One template, nested ones included, holds at most this many objects and
    // components: several times the busiest level or screen, and far below the
    // tens of thousands of colliders that break the physics broad phase.
    static constexpr std::size_t kMaxObjects = 1000;
    static constexpr std::size_t kMaxComponents = 4000;

    Template(std::string name, std::string source, std::vector<TemplateNode> nodes, TemplateLibrary* library);

    // The file's base name: "LineMen" for "Prefabs/LineMen.json".
    const std::string& Name() const { return name_; }
    // The file it was read from, for messages.
    const std::string& Source() const { return source_; }
    const std::vector<TemplateNode>& Nodes() const { return nodes_; }
    // The root's position as written in the file.
    Vec2 RootPosition() const { return nodes_.front().position; }

    // Builds an instance named "<Name>(Clone)" under `parent` (or at the
    // root of the scene): every object and component is created and every
    // field and reference set before any Awake runs. The root keeps the
    // position, rotation and scale written in the file (local to `parent`).
    GameObject& Instantiate(World& world, GameObject* parent = nullptr) const;
    // The same, with the root placed at `worldPosition` (world space, also
    // under a parent); its rotation and scale are still the file's.
    GameObject& Instantiate(World& world, Vec2 worldPosition, GameObject* parent = nullptr) const;

    // A file read on its own: nested templates and template keys need a
    // library (TemplateLibrary::Load) and are refused here. Refusals are
    // logged as errors.
    static TemplateResult Load(const std::filesystem::path& file,
                               const ComponentRegistry& registry = ComponentRegistry::Global());
    // JSON text named `name` (the instance will be "<name>(Clone)").
    static TemplateResult Parse(std::string_view text, std::string name,
                                const ComponentRegistry& registry = ComponentRegistry::Global());

private:
    GameObject& Build(World& world, GameObject* parent, const Vec2* worldPosition) const;
    void AddComponents(const std::vector<GameObject*>& objects) const;
    void SetFields(const std::vector<GameObject*>& objects) const;

    std::string name_;
    std::string cloneName_;
    std::string source_;
    std::vector<TemplateNode> nodes_;
    TemplateLibrary* library_;
};

// Free-standing spelling of Template::Instantiate.
inline GameObject& Instantiate(World& world, const Template& source, Vec2 worldPosition,
                               GameObject* parent = nullptr) {
    return source.Instantiate(world, worldPosition, parent);
}

}  // namespace engine
