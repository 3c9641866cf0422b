#pragma once

#include <any>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

// One value of a data group, optionally named by an id; read by the strict
// rule of AnyValue.
struct DataGroup {
    std::any data;
    std::string id;

    int ToInt() const;
    float ToFloat() const;
    bool ToBool() const;
    std::optional<std::string> ToString() const;
    engine::GameObject* ToSceneObject() const;
};
