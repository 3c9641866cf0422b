/*
 * Maps member types to field kinds in two matching chains of compile-time branches: DescribeItem
 * fills the descriptor at registration, and Item turns a decoded scalar back into the member's
 * type. FieldTableBuilder calls Describe once per field and wraps Assign in the field's setter.
 * Between the two, FieldCodec stores the scalar, so a new type needs a branch in DescribeItem, a
 * decoder, and an Item branch reading the same variant alternative; std::get throws if they
 * disagree.
 */
#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/FieldContext.h"
#include "engine/runtime/FieldDescriptor.h"
#include "engine/runtime/FieldTable.h"
#include "engine/runtime/FieldValue.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/TemplateRef.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// Compile-time glue between a member's C++ type and the template field
// kinds: Describe picks the kind at registration, Assign writes a decoded
// value into a new instance. Unsupported member types fail to compile.
class FieldTraits {
public:
    // Strips one vector layer, then describes the item: a std::vector of int gives list = true and
    // kind Int. It returns false, with `error` filled, only for an enum that is not registered.
    template <typename F>
    static bool Describe(const FieldTable& table, FieldDescriptor& descriptor, std::string& error) {
        if constexpr (kIsVector<F>) {
            descriptor.list = true;
            return DescribeItem<typename F::value_type>(table, descriptor, error);
        } else {
            return DescribeItem<F>(table, descriptor, error);
        }
    }

    template <typename F>
    static void Assign(F& member, const FieldValue& value, const FieldContext& context) {
        // A list replaces the member's old contents: {1, 2} assigned from [5] becomes {5}. A
        // single field reads front() and so needs at least one item, which Decode provides.
        if constexpr (kIsVector<F>) {
            member.clear();
            member.reserve(value.items.size());
            for (const FieldScalar& item : value.items) {
                member.push_back(Item<typename F::value_type>(item, context));
            }
        } else {
            member = Item<F>(value.items.front(), context);
        }
    }

private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T>
    struct IsVector<std::vector<T>> : std::true_type {};
    template <typename T>
    static constexpr bool kIsVector = IsVector<T>::value;

    // Gives T for a Ref to T and void for other types. void has no base class, so the is_base_of
    // tests below fail for members that are not references.
    template <typename T>
    struct RefTarget {
        using type = void;
    };
    template <typename T>
    struct RefTarget<Ref<T>> {
        using type = T;
    };

    template <typename T>
    static bool IsA(const Component& component) {
        // dynamic_cast also accepts classes derived from T.
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    template <typename S>
    static bool DescribeItem(const FieldTable& table, FieldDescriptor& descriptor, std::string& error) {
        using Target = typename RefTarget<S>::type;
        static_assert(!kIsVector<S>, "template fields hold vectors of plain items, not vectors of vectors");
        // Types must match exactly: a short or unsigned member reaches the static_assert at the
        // end and does not become Int.
        if constexpr (std::is_same_v<S, bool>) {
            descriptor.kind = FieldKind::Bool;
        } else if constexpr (std::is_same_v<S, int>) {
            descriptor.kind = FieldKind::Int;
        } else if constexpr (std::is_same_v<S, float>) {
            descriptor.kind = FieldKind::Float;
        } else if constexpr (std::is_same_v<S, double>) {
            descriptor.kind = FieldKind::Double;
        } else if constexpr (std::is_same_v<S, std::string>) {
            descriptor.kind = FieldKind::String;
        } else if constexpr (std::is_same_v<S, Vec2>) {
            descriptor.kind = FieldKind::Vec2;
        } else if constexpr (std::is_same_v<S, Color>) {
            descriptor.kind = FieldKind::Color;
        } else if constexpr (std::is_same_v<S, TemplateRef>) {
            descriptor.kind = FieldKind::TemplateRef;
        } else if constexpr (std::is_enum_v<S>) {
            descriptor.kind = FieldKind::Enum;
            // Looked up now, not at load time, which is why enums must be registered before the
            // components that use them.
            descriptor.enumType = table.EnumFor(typeid(S));
            if (!descriptor.enumType) {
                error = "its enum type " + table.TypeName(typeid(S)) + " is not registered";
                return false;
            }
        } else if constexpr (std::is_same_v<S, Ref<GameObject>>) {
            // GameObject is not a Component, so this reference needs a branch of its own.
            descriptor.kind = FieldKind::ObjectRef;
        } else if constexpr (std::is_base_of_v<Component, Target>) {
            descriptor.kind = FieldKind::ComponentRef;
            descriptor.isTarget = &IsA<Target>;
            descriptor.targetName = table.TypeName(typeid(Target));
        } else {
            // The condition depends on S, so it fails only when this branch is instantiated for a
            // type.
            static_assert(sizeof(S) == 0, "this member type cannot be a template field");
        }
        return true;
    }

    template <typename S>
    static S Item(const FieldScalar& item, const FieldContext& context) {
        using Target = typename RefTarget<S>::type;
        if constexpr (std::is_same_v<S, int>) {
            return static_cast<int>(std::get<std::int64_t>(item));
        } else if constexpr (std::is_same_v<S, float>) {
            // The decoded double lies within kMaxMagnitude, so this can round but not overflow.
            return static_cast<float>(std::get<double>(item));
        } else if constexpr (std::is_enum_v<S>) {
            return static_cast<S>(std::get<std::int64_t>(item));
        } else if constexpr (std::is_same_v<S, TemplateRef>) {
            return TemplateRef(std::get<std::string>(item), context.library);
        } else if constexpr (std::is_same_v<S, Ref<GameObject>>) {
            return Ref<GameObject>(context.Object(std::get<FieldObjectIndex>(item).index));
        } else if constexpr (std::is_base_of_v<Component, Target>) {
            // Index -1 gives a null object and so an empty reference. Otherwise the reference gets
            // the object's first component of the type, or null if it has none.
            GameObject* object = context.Object(std::get<FieldObjectIndex>(item).index);
            return S(object ? object->GetComponent<Target>() : nullptr);
        } else {
            // Left for bool, double, std::string, Vec2 and Color, which are variant alternatives
            // themselves.
            return std::get<S>(item);
        }
    }
};

}  // namespace engine
