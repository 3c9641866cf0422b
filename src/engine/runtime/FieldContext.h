#pragma once

#include <span>

namespace engine {

class GameObject;
class TemplateLibrary;

// What an assignment needs beyond the decoded value: the objects of the
// instance being built (the field's own file, first node at 0) and the
// library that template keys resolve through.
struct FieldContext {
    std::span<GameObject* const> objects;
    TemplateLibrary* library = nullptr;

    GameObject* Object(int index) const {
        return index < 0 ? nullptr : objects[static_cast<std::size_t>(index)];
    }
};

}  // namespace engine
