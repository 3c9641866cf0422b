#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/runtime/FieldDescriptor.h"
#include "engine/runtime/FieldValue.h"

namespace engine {

// Reads template JSON into field values, refusing any mismatch with a
// reason that quotes what was found. References come back as ids for the
// loader to resolve once the whole file is known.
class FieldCodec {
public:
    struct Result {
        FieldValue value;
        std::vector<std::string> refIds;  // reference kinds: one id per item, "" for null
        std::string errorPath;            // below the field: "/2" for the third item of a list
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // Every number a template holds (fields, positions, rotations, scales)
    // lies within this: far beyond any level, and small enough that sums and
    // products of it stay finite floats for the physics.
    static constexpr double kMaxMagnitude = 1e6;

    static Result Decode(const nlohmann::json& json, const FieldDescriptor& descriptor);
    // One item of `descriptor.kind`; returns the reason on mismatch, else "".
    static std::string DecodeItem(const nlohmann::json& json, const FieldDescriptor& descriptor,
                                  FieldScalar& out, std::string& refId);
    // Why a number is not finite or beyond kMaxMagnitude, or "".
    static std::string CheckMagnitude(const nlohmann::json& number);
    // "a string \"fast\"", "an integer 3", "an object", ...
    static std::string Describe(const nlohmann::json& json);
    static const char* KindName(FieldKind kind);
};

}  // namespace engine
