/*
 * Parses a template in two passes. The first walks the JSON tree depth first and appends each
 * object to one flat list, parents before children, linked by index; where a node instances
 * another template, that template's finished nodes are copied in. References between objects are
 * only noted then, because an id may be declared further down, and the second pass replaces them
 * with list indices. A failing step stores the error, empties the list and returns false, which
 * its callers pass straight up. The members are not reset between calls, so each file needs a
 * parser of its own.
 */
#include "engine/runtime/internal/TemplateParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/json/JsonReader.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/FieldCodec.h"
#include "engine/runtime/FieldTable.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLoader.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper trees are certainly a mistake, and would strain the stack.
constexpr int kMaxDepth = 64;

// Doubles as the list printed by the unknown-key message, so a key added here also has to be read
// by ParseNode or ParseProperties, or it would be accepted and ignored.
constexpr std::array<std::string_view, 10> kNodeKeys = {
    "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
// A node that instances a template may override the properties of that template's root but cannot
// add components or children, so those two keys are absent.
constexpr std::array<std::string_view, 9> kNestedKeys = {"id",       "name",     "tag",   "layer",   "active",
                                                         "position", "rotation", "scale", "template"};

// Templated on the length because the two key lists differ in size.
template <std::size_t N>
bool Allowed(const std::array<std::string_view, N>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Joins with a comma before every item but the first: "id", "name" and "tag" give "id, name, tag".
template <std::size_t N>
std::string Listed(const std::array<std::string_view, N>& keys) {
    std::string list;
    for (std::string_view key : keys) {
        list += (list.empty() ? "" : ", ") + std::string(key);
    }
    return list;
}

// Gives "none" for a type without fields, so the message in ParseFields still reads as a sentence.
std::string FieldNames(const FieldTable& type) {
    std::string list;
    for (const auto& field : type.Fields()) {
        list += (list.empty() ? "" : ", ") + field.name;
    }
    return list.empty() ? "none" : list;
}

// Borrows the decoder of component fields through a bare Vec2 descriptor, so positions and scales
// obey the same rules as Vec2 fields. On an error `out` keeps its earlier value.
std::string ReadVec2(const json& value, Vec2& out) {
    FieldDescriptor descriptor;
    descriptor.kind = FieldKind::Vec2;
    FieldScalar item;
    std::string unused;
    std::string error = FieldCodec::DecodeItem(value, descriptor, item, unused);
    if (error.empty()) {
        out = std::get<Vec2>(item);
    }
    return error;
}

}  // namespace

// Keeps a reference to the loader, which must outlive the parser; `source` only labels error
// messages.
TemplateParser::TemplateParser(TemplateLoader& loader, std::string source)
    : loader_(loader), source_(std::move(source)) {}

// Always returns false, so a caller can report and leave in one statement. An empty path stands
// for the document itself and prints as "/". Clearing the nodes means TakeNodes cannot hand out a
// half-built tree after a failure.
bool TemplateParser::Fail(const std::string& path, const std::string& reason) {
    error_ = source_ + ": " + (path.empty() ? "/" : path) + ": " + reason;
    nodes_.clear();
    return false;
}

bool TemplateParser::Parse(std::string_view text) {
    json document;
    if (const JsonReader::Error error = JsonReader::Parse(text, document)) {
        return Fail(error.path, error.reason);
    }
    // The short circuit matters: references are resolved only against a complete list of nodes and
    // ids.
    return ParseRoot(document) && ResolveRefs();
}

bool TemplateParser::ParseRoot(const json& document) {
    if (!document.is_object()) {
        return Fail("",
                    "a template file is an object {\"root\": {...}}, got " + FieldCodec::Describe(document));
    }
    // Unknown keys are checked before the missing root, so a misspelled {"rot": {}} is reported at
    // "/rot" instead of as an absent "root".
    for (const auto& [key, value] : document.items()) {
        if (key != "root") {
            return Fail("/" + key, "unknown key \"" + key + "\" (a template file holds only \"root\")");
        }
    }
    if (!document.contains("root")) {
        return Fail("", "missing \"root\" object");
    }
    // Parent -1 marks the root, both for CheckKeys and in the finished node; depth counts from 0
    // here.
    return ParseNode(document["root"], "/root", -1, 0);
}

bool TemplateParser::ParseNode(const json& node, const std::string& path, int parent, int depth) {
    if (!node.is_object()) {
        return Fail(path, "expected an object node, got " + FieldCodec::Describe(node));
    }
    if (depth > kMaxDepth) {
        return Fail(path, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    const bool nested = node.contains("template");
    if (!CheckKeys(node, path, nested, parent < 0)) {
        return false;
    }
    // Tests for room for one more object. A nested template can add many at once, so ParseNested
    // tests again after copying.
    if (nodes_.size() >= Template::kMaxObjects) {
        return Fail(path, "more than " + std::to_string(Template::kMaxObjects) +
                              " objects in one template, nested ones included (the limit of a template)");
    }
    // The index this object is about to get. It holds for both branches: a plain node is pushed
    // next, and a nested template's root is the first node copied.
    const int index = static_cast<int>(nodes_.size());
    if (nested) {
        return ParseNested(node, path, parent) && ParseId(node, path, index);
    }
    TemplateNode built;
    built.name = "GameObject";
    built.parent = parent;
    if (!ParseProperties(node, path, built) || !ParseId(node, path, index)) {
        return false;
    }
    // Pushed before its components and children are read, because components are added to
    // nodes_[index] and children store the index as their parent. From here on use the index, not
    // a reference: reading children grows the vector and may move its elements.
    nodes_.push_back(std::move(built));
    if (node.contains("components") && !ParseComponents(node["components"], path + "/components", index)) {
        return false;
    }
    return !node.contains("children") || ParseChildren(node["children"], path + "/children", index, depth);
}

bool TemplateParser::CheckKeys(const json& node, const std::string& path, bool nested, bool root) {
    for (const auto& [key, value] : node.items()) {
        if (nested ? Allowed(kNestedKeys, key) : Allowed(kNodeKeys, key)) {
            continue;
        }
        if (nested && (key == "components" || key == "children")) {
            return Fail(path + "/" + key, "a node that instances a template takes no \"" + key + "\"");
        }
        return Fail(path + "/" + key, "unknown key \"" + key + "\" (a node takes " +
                                          (nested ? Listed(kNestedKeys) : Listed(kNodeKeys)) + ")");
    }
    // Applies to a root that instances a template as well, since it has no parent either.
    if (root && node.contains("name")) {
        return Fail(path + "/name", "the root object is named after its file; \"name\" is not allowed here");
    }
    return true;
}

// Only ids written in this file are entered. Ids inside a nested template are not, so two files
// may use the same id, and a reference can reach only the root of a nested instance, through the
// id on the instancing node.
bool TemplateParser::ParseId(const json& node, const std::string& path, int index) {
    if (!node.contains("id")) {
        return true;
    }
    const json& id = node["id"];
    if (!id.is_string() || id.get<std::string>().empty()) {
        return Fail(path + "/id", "expected a non-empty string, got " + FieldCodec::Describe(id));
    }
    const std::string& text = id.get_ref<const std::string&>();
    if (auto it = idPaths_.find(text); it != idPaths_.end()) {
        return Fail(path + "/id", "duplicate id \"" + text + "\" (first used at " + it->second + ")");
    }
    // Both maps get the same keys: one yields the index for ResolveRefs, the other the place to
    // name when the id turns up again.
    ids_.emplace(text, index);
    idPaths_.emplace(text, path);
    return true;
}

// Writes only the properties present in the JSON. That lets one method serve both cases: a plain
// node keeps its defaults for absent keys, and a nested root keeps the values of its own template.
bool TemplateParser::ParseProperties(const json& node, const std::string& path, TemplateNode& out) {
    for (const char* key : {"name", "tag", "layer"}) {
        if (node.contains(key) && (!node[key].is_string() || node[key].get<std::string>().empty())) {
            return Fail(path + "/" + key,
                        "expected a non-empty string, got " + FieldCodec::Describe(node[key]));
        }
    }
    if (node.contains("name"))
        out.name = node["name"].get<std::string>();
    if (node.contains("tag"))
        out.tag = node["tag"].get<std::string>();
    if (node.contains("layer")) {
        out.layer = Layers::NameToLayer(node["layer"].get<std::string>());
        if (out.layer < 0) {
            return Fail(path + "/layer", "unknown layer \"" + node["layer"].get<std::string>() + "\"");
        }
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) {
            return Fail(path + "/active",
                        "expected true or false, got " + FieldCodec::Describe(node["active"]));
        }
        out.active = node["active"].get<bool>();
    }
    if (node.contains("rotation")) {
        if (!node["rotation"].is_number()) {
            return Fail(path + "/rotation",
                        "expected degrees as a number, got " + FieldCodec::Describe(node["rotation"]));
        }
        // Checked on the JSON number before it is narrowed to float.
        if (std::string error = FieldCodec::CheckMagnitude(node["rotation"]); !error.empty()) {
            return Fail(path + "/rotation", error);
        }
        out.rotation = node["rotation"].get<float>();
    }
    for (const char* key : {"position", "scale"}) {
        if (node.contains(key)) {
            // The first letter tells the two keys apart, so a third key in this loop would need a
            // different test.
            if (std::string error = ReadVec2(node[key], key[0] == 'p' ? out.position : out.scale);
                !error.empty()) {
                return Fail(path + "/" + key, error);
            }
        }
    }
    return true;
}

bool TemplateParser::ParseNested(const json& node, const std::string& path, int parent) {
    const json& key = node["template"];
    if (!key.is_string() || key.get<std::string>().empty()) {
        return Fail(path + "/template", "expected a template key, got " + FieldCodec::Describe(key));
    }
    // The loader returns a finished template, its own nested ones already spliced in, so a single
    // flat copy is enough here.
    TemplateResult nested = loader_.LoadNested(key.get<std::string>());
    if (!nested) {
        return Fail(path + "/template",
                    "cannot instance \"" + key.get<std::string>() + "\": " + nested.error);
    }
    const int offset = static_cast<int>(nodes_.size());
    for (const TemplateNode& source : nested.value->Nodes()) {
        TemplateNode copy = source;
        // Parents are indices into the nested list and must be shifted. With offset 3, a node
        // whose parent was 0 now points to 3, while the nested root (-1) is attached to the
        // instancing node's parent.
        copy.parent = source.parent < 0 ? parent : source.parent + offset;
        // Object references inside the copied components are not rewritten; they still count from
        // the start of the template they were resolved in. The base carries the shift instead and
        // adds up over levels: a node copied to offset 2 and later to offset 3 has its base raised
        // by 5.
        copy.base += offset;
        componentCount_ += copy.components.size();
        nodes_.push_back(std::move(copy));
    }
    if (nodes_.size() > Template::kMaxObjects || componentCount_ > Template::kMaxComponents) {
        return Fail(path, "more than " + std::to_string(Template::kMaxObjects) + " objects or " +
                              std::to_string(Template::kMaxComponents) +
                              " components in one template, nested ones included (the limits of a template)");
    }
    TemplateNode& root = nodes_[static_cast<std::size_t>(offset)];
    // The name is set before the properties are read, so a "name" on the instancing node wins over
    // the template's.
    root.name = nested.value->Name();
    return ParseProperties(node, path, root);
}

bool TemplateParser::ParseChildren(const json& list, const std::string& path, int parent, int depth) {
    if (!list.is_array()) {
        return Fail(path, "expected a list of object nodes, got " + FieldCodec::Describe(list));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The array position becomes part of the path, so a fault in the second child of the root
        // is reported under "/root/children/1".
        if (!ParseNode(list[i], path + "/" + std::to_string(i), parent, depth + 1)) {
            return false;
        }
    }
    return true;
}

bool TemplateParser::ParseComponents(const json& list, const std::string& path, std::size_t node) {
    if (!list.is_array()) {
        return Fail(path, "expected a list of components, got " + FieldCodec::Describe(list));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!ParseComponent(list[i], path + "/" + std::to_string(i), node)) {
            return false;
        }
    }
    return true;
}

bool TemplateParser::ParseComponent(const json& entry, const std::string& path, std::size_t node) {
    if (!entry.is_object()) {
        return Fail(path, "expected a component {\"type\": ..., \"fields\": {...}}, got " +
                              FieldCodec::Describe(entry));
    }
    // The JSON library keeps object keys sorted, so with several unknown keys the alphabetically
    // first is reported, not the first in the file.
    for (const auto& [key, value] : entry.items()) {
        if (key != "type" && key != "fields") {
            return Fail(path + "/" + key, "unknown key \"" + key + "\" (a component takes type, fields)");
        }
    }
    if (!entry.contains("type") || !entry["type"].is_string()) {
        return Fail(path + "/type", "expected the component type name");
    }
    const std::string& typeName = entry["type"].get_ref<const std::string&>();
    const FieldTable* type = loader_.Registry().Find(typeName);
    if (!type) {
        return Fail(path + "/type", "unknown component type \"" + typeName + "\"");
    }
    // Shares its counter with ParseNested, so written and copied components count towards one
    // limit.
    if (++componentCount_ > Template::kMaxComponents) {
        return Fail(path, "more than " + std::to_string(Template::kMaxComponents) +
                              " components in one template (the limit of a template)");
    }
    // Added with no fields first, because ParseField writes to the last component of the node. An
    // entry without "fields" is complete at this point.
    nodes_[node].components.push_back({type, {}});
    return !entry.contains("fields") || ParseFields(entry["fields"], path + "/fields", *type, node);
}

bool TemplateParser::ParseFields(const json& fields, const std::string& path, const FieldTable& type,
                                 std::size_t node) {
    if (!fields.is_object()) {
        return Fail(path, "expected an object of fields, got " + FieldCodec::Describe(fields));
    }
    for (const auto& [name, value] : fields.items()) {
        const int field = type.FindField(name);
        if (field < 0) {
            return Fail(path + "/" + name, "unknown field \"" + name + "\" of " + type.Name() +
                                               " (fields: " + FieldNames(type) + ")");
        }
        if (!ParseField(value, path + "/" + name, type, field, node)) {
            return false;
        }
    }
    return true;
}

bool TemplateParser::ParseField(const json& value, const std::string& path, const FieldTable& type, int field,
                                std::size_t node) {
    const FieldDescriptor& descriptor = type.Fields()[static_cast<std::size_t>(field)].descriptor;
    FieldCodec::Result decoded = FieldCodec::Decode(value, descriptor);
    if (!decoded.Ok()) {
        return Fail(path + decoded.errorPath, decoded.error);
    }
    auto& component = nodes_[node].components.back();
    const std::size_t componentIndex = nodes_[node].components.size() - 1;
    for (std::size_t i = 0; i < decoded.value.items.size(); ++i) {
        const std::string itemPath = descriptor.list ? path + "/" + std::to_string(i) : path;
        // A non-empty reference id means the item names an object. Its place is noted as indices,
        // since nodes_ can still move; `component.fields.size()` is the position this field gets
        // when it is pushed below.
        if (!decoded.refIds[i].empty()) {
            refs_.push_back(
                {node, componentIndex, component.fields.size(), i, decoded.refIds[i], itemPath, &descriptor});
        }
        if (descriptor.kind == FieldKind::TemplateRef) {
            const auto& key = std::get<std::string>(decoded.value.items[i]);
            // An empty key passes as no reference; any other is checked by the loader, and its
            // error is reported at the item's own path.
            if (std::string error = key.empty() ? "" : loader_.CheckReferenced(key); !error.empty()) {
                return Fail(itemPath, error);
            }
        }
    }
    // Must stay after the loop, which still reads the decoded items that are moved out here.
    component.fields.push_back({static_cast<std::size_t>(field), std::move(decoded.value)});
    return true;
}

bool TemplateParser::ResolveRefs() {
    for (const PendingRef& ref : refs_) {
        auto it = ids_.find(ref.id);
        if (it == ids_.end()) {
            return Fail(ref.path, "dangling reference: no object with id \"" + ref.id + "\" in this file");
        }
        const TemplateNode& target = nodes_[static_cast<std::size_t>(it->second)];
        // A reference to a component also needs a matching one on the target. The test works on
        // instances, so one is created from each component's type just to be asked. References to
        // plain objects need only the id.
        if (ref.descriptor->kind == FieldKind::ComponentRef &&
            std::none_of(target.components.begin(), target.components.end(), [&](const TemplateComponent& c) {
                return ref.descriptor->isTarget(*c.type->Create());
            })) {
            return Fail(ref.path,
                        "object \"" + ref.id + "\" has no " + ref.descriptor->targetName + " component");
        }
        // Replaces the item decoded earlier with the target's index in this file's list, following
        // the four indices noted by ParseField.
        nodes_[ref.node].components[ref.component].fields[ref.field].value.items[ref.item] =
            FieldObjectIndex{it->second};
    }
    return true;
}

}  // namespace engine
