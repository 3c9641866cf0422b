/*
 * Keeps component types by name and enums by type, and finds them again. Add and AddEnum log and
 * refuse a duplicate, so the first registration stands. The registry owns the tables; callers get
 * plain pointers to them, or null when there is no match. NameOf looks through both sets and then
 * falls back on the compiler's name for the type.
 */
#include "engine/runtime/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Demangled(const char* mangled) {
    int status = 0;
    // `__cxa_demangle` returns memory from malloc, hence `std::free` as the deleter. If it fails,
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

ComponentRegistry& ComponentRegistry::Global() {
    // Built on the first call, so static initialisers elsewhere can register types whatever order
    // they run in.
    static ComponentRegistry registry;
    return registry;
}

FieldTable* ComponentRegistry::Add(std::string name, std::type_index type, FieldTable::Factory factory) {
    if (name.empty()) {
        Log::Error("ComponentRegistry: a component type needs a name (" + Demangled(type.name()) + ")");
        return nullptr;
    }
    if (types_.contains(name)) {
        Log::Error("ComponentRegistry: component type \"" + name +
                   "\" is already registered; the second registration is refused");
        return nullptr;
    }
    auto table = std::make_unique<FieldTable>(*this, name, type, std::move(factory));
    // Taken before the table is moved into the map. The table itself stays where it is on the
    // heap, so the pointer remains valid.
    FieldTable* added = table.get();
    types_.emplace(std::move(name), std::move(table));
    return added;
}

bool ComponentRegistry::AddEnum(std::type_index type, FieldEnum values) {
    if (enums_.contains(type)) {
        Log::Error("ComponentRegistry: enum \"" + values.Name() +
                   "\" is already registered; the second registration is refused");
        return false;
    }
    enums_.emplace(type, std::make_unique<FieldEnum>(std::move(values)));
    return true;
}

const FieldTable* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const FieldEnum* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : it->second.get();
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    // The map is keyed by name, so finding a type means walking it. Add checks names only: a type
    // registered under two names yields whichever the map reaches first.
    for (const auto& [name, table] : types_) {
        if (table->Type() == type) {
            return name;
        }
    }
    if (const FieldEnum* values = FindEnum(type)) {
        return values->Name();
    }
    return Demangled(type.name());
}

}  // namespace engine
