#pragma once

#include <string>
#include <type_traits>

#include "engine/runtime/Component.h"
#include "engine/runtime/FieldTable.h"
#include "engine/runtime/FieldTraits.h"

namespace engine {

// Returned by ComponentRegistry::Register<T>: lists the fields a template
// may set, `.Field("speed", &Mover::speed_)`. A refused registration (a
// duplicate name) gives a builder that ignores its fields.
template <typename T>
class FieldTableBuilder {
public:
    explicit FieldTableBuilder(FieldTable* table) : table_(table) {}

    template <typename F, typename Owner>
    FieldTableBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the registered component");
        if (!table_) {
            return *this;
        }
        FieldSpec spec;
        std::string error;
        if (!FieldTraits::Describe<F>(*table_, spec, error)) {
            table_->RefuseField(name, error);
            return *this;
        }
        table_->AddField(std::move(name), std::move(spec),
                         [member](Component& component, const FieldValue& value, const FieldContext& context) {
                             FieldTraits::Assign(static_cast<T&>(component).*member, value, context);
                         });
        return *this;
    }

    // False when the type name was already taken.
    bool Accepted() const { return table_ != nullptr; }

private:
    FieldTable* table_;
};

}  // namespace engine
