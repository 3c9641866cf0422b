/*
 * Reads std::any values by exact type, after bringing the other text forms to std::string so that
 * one check covers them.
 */
#include "core/internal/AnyValue.h"

#include <string_view>

namespace {

template <class T>
T Strict(const std::any& value, T fallback) {
    // The pointer form of any_cast yields null on a type mismatch or an empty value, where the
    // value form would throw.
    const T* held = std::any_cast<T>(&value);
    return held ? *held : fallback;
}

}  // namespace

std::any AnyValue::Normalize(std::any value) {
    if (const char* const* text = std::any_cast<const char*>(&value)) {
        // A null pointer becomes an empty value, since a std::string can't be built from null.
        return *text ? std::any(std::string(*text)) : std::any();
    }
    if (char* const* text = std::any_cast<char*>(&value)) {
        return *text ? std::any(std::string(*text)) : std::any();
    }
    if (const std::string_view* text = std::any_cast<std::string_view>(&value)) {
        return std::string(*text);
    }
    return value;
}

int AnyValue::ToInt(const std::any& value) {
    return Strict<int>(value, 0);
}
float AnyValue::ToFloat(const std::any& value) {
    return Strict<float>(value, 0.0f);
}
bool AnyValue::ToBool(const std::any& value) {
    return Strict<bool>(value, false);
}

std::optional<std::string> AnyValue::ToString(const std::any& value) {
    if (!value.has_value()) {
        return std::nullopt;
    }
    // A group built in code may hold a literal that never went through
    // Normalize; it is still a text.
    std::any text = Normalize(value);
    // A stored null const char* counts as a value but normalizes to an empty one, so it reads as
    // nothing rather than as an empty text.
    if (!text.has_value()) {
        return std::nullopt;
    }
    return Strict<std::string>(text, std::string());
}

engine::GameObject* AnyValue::ToSceneObject(const std::any& value) {
    return Strict<engine::GameObject*>(value, nullptr);
}
