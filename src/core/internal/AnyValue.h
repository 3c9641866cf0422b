#pragma once

#include <any>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

// The strict reading rule of the data board: a value reads as the asked type
// only when it holds exactly that type (int is a 32-bit int, float a 32-bit
// float, so a stored 5 reads as 0.0 with ToFloat and a stored 0.5 double as
// 0.0 too); anything else reads as the type's default. Texts are stored as
// std::string: Normalize turns a const char* or std::string_view into one, so
// SetData("checkLose", "Trap") reads back with GetString; the readers accept
// those forms as text too.
class AnyValue {
public:
    static std::any Normalize(std::any value);

    static int ToInt(const std::any& value);
    static float ToFloat(const std::any& value);
    static bool ToBool(const std::any& value);
    // Nothing for an empty value, an empty text for a value that is no text.
    static std::optional<std::string> ToString(const std::any& value);
    static engine::GameObject* ToSceneObject(const std::any& value);
};
