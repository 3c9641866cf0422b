#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataGroup.h"

namespace engine {
class GameObject;
}

// Data groups looked up by id. The typed readers remember the value they
// found in objectData (an empty value when the id is unknown).
struct IndexedDataGroup {
    std::vector<DataGroup> data;
    std::any objectData;

    // The data of the first element with that id, or an empty value.
    std::any Find(std::string_view id) const;
    bool IsEmpty() const { return data.empty(); }

    int ToInt(std::string_view id);
    float ToFloat(std::string_view id);
    bool ToBool(std::string_view id);
    std::optional<std::string> ToString(std::string_view id);
    engine::GameObject* ToSceneObject(std::string_view id);

private:
    const std::any& Remember(std::string_view id);
};
