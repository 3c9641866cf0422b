#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/runtime/FieldValue.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class FieldTable;

// A validated field of a template component: index into the type's fields.
struct TemplateField {
    std::size_t field = 0;
    FieldValue value;
};

struct TemplateComponent {
    const FieldTable* type = nullptr;
    std::vector<TemplateField> fields;
};

// One object of a loaded template. Nodes are stored depth first with nested
// templates spliced in place, so a parent always precedes its children.
struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec2 position{};        // local to the parent
    float rotation = 0.0f;  // degrees
    Vec2 scale{1.0f, 1.0f};
    int parent = -1;  // node index; -1 for the root
    int base = 0;     // first node of the file this node was written in; its references count from there
    std::vector<TemplateComponent> components;
};

}  // namespace engine
