/*
 * Passes data to the AnyValue conversion for the wanted type; id plays no part and the stored
 * value stays as it is.
 */
#include "core/DataGroup.h"

#include "core/internal/AnyValue.h"

int DataGroup::ToInt() const {
    return AnyValue::ToInt(data);
}
float DataGroup::ToFloat() const {
    return AnyValue::ToFloat(data);
}
bool DataGroup::ToBool() const {
    return AnyValue::ToBool(data);
}
std::optional<std::string> DataGroup::ToString() const {
    return AnyValue::ToString(data);
}
engine::GameObject* DataGroup::ToSceneObject() const {
    return AnyValue::ToSceneObject(data);
}
