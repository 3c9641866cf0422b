#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/runtime/FieldContext.h"
#include "engine/runtime/FieldDescriptor.h"
#include "engine/runtime/FieldValue.h"

namespace engine {

class Component;
class ComponentRegistry;
class FieldEnum;

// One registered component type: how to make one and which fields a
// template may set on it. Owned by its registry, which must outlive every
// template loaded against it.
class FieldTable {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Setter = std::function<void(Component&, const FieldValue&, const FieldContext&)>;

    struct Field {
        std::string name;
        FieldDescriptor descriptor;
        Setter set;
    };

    FieldTable(const ComponentRegistry& registry, std::string name, std::type_index type, Factory factory);

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    std::unique_ptr<Component> Create() const { return factory_(); }

    // Index into Fields(), or -1.
    int FindField(std::string_view name) const;
    const std::vector<Field>& Fields() const { return fields_; }

    // Registration: a second field of the same name is logged and refused.
    void AddField(std::string name, FieldDescriptor descriptor, Setter set);
    void RefuseField(std::string_view name, std::string_view reason) const;

    // Lookups in the owning registry, for describing field types.
    const FieldEnum* EnumFor(std::type_index type) const;
    std::string TypeName(std::type_index type) const;

private:
    const ComponentRegistry& registry_;
    std::string name_;
    std::type_index type_;
    Factory factory_;
    std::vector<Field> fields_;
};

}  // namespace engine
