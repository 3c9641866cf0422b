/*
 * Collects a component type's fields during registration and passes questions about field types on
 * to the owning registry. A refusal is logged and not thrown, so registration carries on with the
 * next field.
 */
#include "engine/runtime/FieldTable.h"

#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/IndexOfName.h"

namespace engine {

FieldTable::FieldTable(const ComponentRegistry& registry, std::string name, std::type_index type,
                       Factory factory)
    : registry_(registry), name_(std::move(name)), type_(type), factory_(std::move(factory)) {}

int FieldTable::FindField(std::string_view name) const {
    return IndexOfName(fields_, name);
}

void FieldTable::AddField(std::string name, FieldDescriptor descriptor, Setter set) {
    // The first registration of a name stays, which keeps an index from FindField unambiguous.
    if (FindField(name) >= 0) {
        RefuseField(name, "a field of that name is already registered");
        return;
    }
    fields_.push_back({std::move(name), std::move(descriptor), std::move(set)});
}

void FieldTable::RefuseField(std::string_view name, std::string_view reason) const {
    Log::Error("ComponentRegistry: field \"" + std::string(name) + "\" of \"" + name_ +
               "\" is refused: " + std::string(reason));
}

// FieldTraits takes a null result to mean that the enum is not registered.
const FieldEnum* FieldTable::EnumFor(std::type_index type) const {
    return registry_.FindEnum(type);
}

std::string FieldTable::TypeName(std::type_index type) const {
    return registry_.NameOf(type);
}

}  // namespace engine
