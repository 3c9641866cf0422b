#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/runtime/Component.h"
#include "engine/runtime/FieldEnum.h"
#include "engine/runtime/FieldTable.h"
#include "engine/runtime/FieldTableBuilder.h"

namespace engine {

// Component types by name, with the fields templates may set on them.
// Modules register their own types at start-up through one free function
// each (RegisterPhysicsComponents(ComponentRegistry&), ...), before the
// first template loads; after that the registry is only read, from any
// thread. Registering a name twice is an error: the second is refused.
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The game's registry. Tests build their own.
    static ComponentRegistry& Global();

    template <typename T>
    FieldTableBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "templates build components without arguments");
        return FieldTableBuilder<T>(Add(std::move(name), typeid(T), [] { return std::make_unique<T>(); }));
    }

    // Enums must be registered before the components whose fields use them.
    template <typename E>
    bool RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>);
        FieldEnum::Values list;
        for (const auto& [valueName, value] : values) {
            list.emplace_back(valueName, static_cast<std::int64_t>(value));
        }
        return AddEnum(typeid(E), FieldEnum(std::move(name), std::move(list)));
    }

    const FieldTable* Find(std::string_view name) const;
    const FieldEnum* FindEnum(std::type_index type) const;
    // The registered name of a component or enum type, else its C++ name.
    std::string NameOf(std::type_index type) const;

private:
    FieldTable* Add(std::string name, std::type_index type, FieldTable::Factory factory);
    bool AddEnum(std::type_index type, FieldEnum values);

    std::map<std::string, std::unique_ptr<FieldTable>, std::less<>> types_;
    std::unordered_map<std::type_index, std::unique_ptr<FieldEnum>> enums_;
};

}  // namespace engine
