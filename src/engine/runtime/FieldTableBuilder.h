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
        return Add<F>(std::move(name), [member](T& component) -> F& { return component.*member; });
    }

    // A member of a member, `.Field("size", &TextRenderer::style_, &TextShape::size)`:
    // keeps the template flat where the component groups its settings in a struct.
    template <typename F, typename S, typename Owner>
    FieldTableBuilder& Field(std::string name, S Owner::*outer, F S::*inner) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the registered component");
        return Add<F>(std::move(name),
                      [outer, inner](T& component) -> F& { return (component.*outer).*inner; });
    }

    // False when the type name was already taken.
    bool Accepted() const { return table_ != nullptr; }

private:
    template <typename F, typename Access>
    FieldTableBuilder& Add(std::string name, Access access) {
        if (!table_) {
            return *this;
        }
        FieldDescriptor descriptor;
        std::string error;
        if (!FieldTraits::Describe<F>(*table_, descriptor, error)) {
            table_->RefuseField(name, error);
            return *this;
        }
        table_->AddField(
            std::move(name), std::move(descriptor),
            [access](Component& component, const FieldValue& value, const FieldContext& context) {
                FieldTraits::Assign(access(static_cast<T&>(component)), value, context);
            });
        return *this;
    }

    FieldTable* table_;
};

}  // namespace engine
