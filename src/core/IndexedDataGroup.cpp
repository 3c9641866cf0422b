/*
 * Typed readers fetch a value by id through Remember and read it by AnyValue's strict rule, so a
 * value of the wrong type gives the default but still lands in objectData.
 */
#include "core/IndexedDataGroup.h"

#include "core/internal/AnyValue.h"

std::any IndexedDataGroup::Find(std::string_view id) const {
    for (const DataGroup& element : data) {
        if (element.id == id) {
            return element.data;
        }
    }
    return {};
}

// The returned reference is to objectData itself, so the next lookup changes what it refers to.
const std::any& IndexedDataGroup::Remember(std::string_view id) {
    objectData = Find(id);
    return objectData;
}

int IndexedDataGroup::ToInt(std::string_view id) {
    return AnyValue::ToInt(Remember(id));
}
float IndexedDataGroup::ToFloat(std::string_view id) {
    return AnyValue::ToFloat(Remember(id));
}
bool IndexedDataGroup::ToBool(std::string_view id) {
    return AnyValue::ToBool(Remember(id));
}

std::optional<std::string> IndexedDataGroup::ToString(std::string_view id) {
    return AnyValue::ToString(Remember(id));
}

engine::GameObject* IndexedDataGroup::ToSceneObject(std::string_view id) {
    return AnyValue::ToSceneObject(Remember(id));
}
