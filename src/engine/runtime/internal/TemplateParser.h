#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/runtime/TemplateNode.h"

namespace engine {

class FieldTable;
class Template;
class TemplateLoader;
struct FieldDescriptor;

// Turns the JSON of one template file into validated nodes, splicing in the
// nodes of the templates it nests (through its loader). Stops at the first
// fault and reports it as "<file>: <JSON path>: <reason>".
class TemplateParser {
public:
    TemplateParser(TemplateLoader& loader, std::string source);

    bool Parse(std::string_view text);
    const std::string& Error() const { return error_; }
    std::vector<TemplateNode> TakeNodes() { return std::move(nodes_); }

private:
    // A reference read from a field, resolved once every id of the file is known.
    struct PendingRef {
        std::size_t node;
        std::size_t component;
        std::size_t field;
        std::size_t item;
        std::string id;
        std::string path;
        const FieldDescriptor* descriptor;
    };

    bool ParseRoot(const nlohmann::json& document);
    bool ParseNode(const nlohmann::json& node, const std::string& path, int parent, int depth);
    bool CheckKeys(const nlohmann::json& node, const std::string& path, bool nested, bool root);
    bool ParseId(const nlohmann::json& node, const std::string& path, int index);
    bool ParseProperties(const nlohmann::json& node, const std::string& path, TemplateNode& out);
    bool ParseNested(const nlohmann::json& node, const std::string& path, int parent);
    bool ParseComponents(const nlohmann::json& list, const std::string& path, std::size_t node);
    bool ParseComponent(const nlohmann::json& entry, const std::string& path, std::size_t node);
    bool ParseFields(const nlohmann::json& fields, const std::string& path, const FieldTable& type,
                     std::size_t node);
    bool ParseField(const nlohmann::json& value, const std::string& path, const FieldTable& type, int field,
                    std::size_t node);
    bool ParseChildren(const nlohmann::json& list, const std::string& path, int parent, int depth);
    bool ResolveRefs();
    bool Fail(const std::string& path, const std::string& reason);

    TemplateLoader& loader_;
    std::string source_;
    std::vector<TemplateNode> nodes_;
    std::size_t componentCount_ = 0;
    std::unordered_map<std::string, int> ids_;
    std::unordered_map<std::string, std::string> idPaths_;
    std::vector<PendingRef> refs_;
    std::string error_;
};

}  // namespace engine
