#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// A reference to another object of the same template file: its node index
// counted from the file's first node; -1 for none.
struct FieldObjectIndex {
    int index = -1;
};

// One decoded item: bool (Bool), int64 (Int, Enum), double (Float, Double),
// string (String, TemplateRef key), Vec2, Color, or an object index
// (ObjectRef, ComponentRef).
using FieldScalar = std::variant<bool, std::int64_t, double, std::string, Vec2, Color, FieldObjectIndex>;

// A field's value as read from the template, ready to be assigned to every
// instance. A single field holds one item, a list field any number.
struct FieldValue {
    std::vector<FieldScalar> items;
};

}  // namespace engine
