/*
 * Turns a flat list of nodes into live objects. Build works in a fixed order: create and place the
 * objects, add the components, set the fields, then hand the root to FinishConstruction. The
 * passes share a vector in which objects[i] is built from nodes_[i]. Load and Parse leave the
 * reading to a TemplateLoader that has no library, and log a refusal before returning it.
 */
#include "engine/runtime/Template.h"

#include "engine/log/Log.h"
#include "engine/runtime/FieldTable.h"
#include "engine/runtime/TemplateLoader.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

void ApplyNode(GameObject& object, const TemplateNode& node) {
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);
    if (!node.active) {
        object.SetActive(false);
    }
}

TemplateResult Logged(TemplateResult result) {
    if (!result) {
        Log::Error("Template refused: " + result.error);
    }
    return result;
}

}  // namespace

// cloneName_ is built from name_, not from the moved-from parameter, so name_ must stay declared
// before it.
Template::Template(std::string name, std::string source, std::vector<TemplateNode> nodes,
                   TemplateLibrary* library)
    : name_(std::move(name)),
      cloneName_(name_ + "(Clone)"),
      source_(std::move(source)),
      nodes_(std::move(nodes)),
      library_(library) {}

GameObject& Template::Instantiate(World& world, GameObject* parent) const {
    return Build(world, parent, nullptr);
}

GameObject& Template::Instantiate(World& world, Vec2 worldPosition, GameObject* parent) const {
    return Build(world, parent, &worldPosition);
}

GameObject& Template::Build(World& world, GameObject* parent, const Vec2* worldPosition) const {
    std::vector<GameObject*> objects(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const TemplateNode& node = nodes_[i];
        // Parents must come before their children in nodes_: with parents -1, 0, 1, node 2 finds
        // objects[1] already filled, while a parent later in the list would still be null.
        GameObject* under = node.parent < 0 ? parent : objects[static_cast<std::size_t>(node.parent)];
        objects[i] = &world.CreateObjectUnderConstruction(i == 0 ? cloneName_ : node.name, under);
        ApplyNode(*objects[i], node);
    }
    if (worldPosition) {
        // This follows ApplyNode, which would otherwise overwrite it with the file's local
        // position.
        objects.front()->GetTransform().SetPosition(*worldPosition);
    }
    // Every component exists before any field is set: component references
    // may point forward in the tree.
    AddComponents(objects);
    SetFields(objects);
    world.FinishConstruction(*objects.front());
    return *objects.front();
}

void Template::AddComponents(const std::vector<GameObject*>& objects) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        for (const TemplateComponent& component : nodes_[i].components) {
            // Components are added in list order because SetFields pairs built[c] with
            // node.components[c].
            objects[i]->AddComponent(component.type->Create());
        }
    }
}

void Template::SetFields(const std::vector<GameObject*>& objects) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const TemplateNode& node = nodes_[i];
        // The span starts at the node's base, so for base 3 its element 0 is objects[3].
        FieldContext context{
            std::span<GameObject* const>(objects).subspan(static_cast<std::size_t>(node.base)), library_};
        const auto& built = objects[i]->Components();
        for (std::size_t c = 0; c < node.components.size(); ++c) {
            const TemplateComponent& component = node.components[c];
            for (const TemplateField& field : component.fields) {
                component.type->Fields()[field.field].set(*built[c], field.value, context);
            }
        }
    }
}

TemplateResult Template::Load(const std::filesystem::path& file, const ComponentRegistry& registry) {
    return Logged(TemplateLoader(registry, nullptr).LoadFile(file));
}

TemplateResult Template::Parse(std::string_view text, std::string name, const ComponentRegistry& registry) {
    // Built first, because name is moved from in the next statement.
    std::string source = "<" + name + ">";
    return Logged(TemplateLoader(registry, nullptr).Parse(text, std::move(name), std::move(source)));
}

}  // namespace engine
