#pragma once

#include <string>

namespace engine {

class Component;
class FieldEnum;

// The JSON shapes a template field can take; decided from the member's C++
// type when the field is registered.
enum class FieldKind {
    Bool,          // true / false
    Int,           // a whole number that fits 32 bits
    Float,         // any number
    Double,        // any number
    String,        // a text
    Vec2,          // [x, y]
    Color,         // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1
    Enum,          // a value name or its integer
    ObjectRef,     // {"ref": "<id>"} or null
    ComponentRef,  // {"ref": "<id>"}: that object's first component of the type
    TemplateRef,   // a template key, or null
};

// How one registered field is read from a template.
struct FieldDescriptor {
    FieldKind kind = FieldKind::Bool;
    bool list = false;                             // a std::vector of `kind`
    const FieldEnum* enumType = nullptr;           // Enum: its value names
    bool (*isTarget)(const Component&) = nullptr;  // ComponentRef: is this a T?
    std::string targetName;                        // ComponentRef: T, for messages
};

}  // namespace engine
