/*
 * Turns one JSON value into the variant items of a FieldValue, guided by the field's descriptor.
 * Decode handles the single or list shape, DecodeItem picks the reader by kind, and that reader
 * either writes the scalar and returns an empty string or returns the reason for refusal. The
 * alternative stored for each kind must be the one FieldTraits::Item later reads with std::get.
 * Nothing is kept between calls.
 */
#include "engine/runtime/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/runtime/FieldEnum.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::size_t kQuoteLimit = 40;

// For Int and the JSON text "fast" this gives: expected an integer, got a string "fast".
std::string Expected(FieldKind kind, const json& found) {
    return std::string("expected ") + FieldCodec::KindName(kind) + ", got " + FieldCodec::Describe(found);
}

std::string DecodeInt(const json& j, FieldScalar& out) {
    if (!j.is_number_integer()) {
        return Expected(FieldKind::Int, j);
    }
    // The parser stores non-negative integers as unsigned, so the two forms are compared apart:
    // 18446744073709551615 read as int64 would turn into -1 and pass. The check also makes the
    // later narrowing to int in FieldTraits lossless.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > std::numeric_limits<int>::max()
                               : j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                     j.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        return "integer " + j.dump() + " is out of range";
    }
    out = j.get<std::int64_t>();
    return {};
}

std::string DecodeVec2(const json& j, FieldScalar& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        return Expected(FieldKind::Vec2, j);
    }
    // Both numbers are bounded before the conversion below, so the floats are finite; the prefix
    // tells which one failed.
    for (std::size_t i = 0; i < 2; ++i) {
        if (std::string error = FieldCodec::CheckMagnitude(j[i]); !error.empty()) {
            return std::string(i == 0 ? "x: " : "y: ") + error;
        }
    }
    out = Vec2{j[0].get<float>(), j[1].get<float>()};
    return {};
}

std::string DecodeHexColor(const std::string& text, FieldScalar& out) {
    // Seven characters are '#' and six digits; nine add two for alpha. The digits are judged
    // separately below, so each mistake gets its own message.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"";
    }
    const std::optional<Color> color = Color::FromHexText(text);
    if (!color) {
        return "\"" + text + "\" is not a hexadecimal colour";
    }
    out = *color;
    return {};
}

std::string DecodeColor(const json& j, FieldScalar& out) {
    if (j.is_string()) {
        return DecodeHexColor(j.get<std::string>(), out);
    }
    if (!j.is_array() || j.size() != 4) {
        return Expected(FieldKind::Color, j);
    }
    float channels[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // The type test comes first because get throws when a non-number is read as double. Both 0
        // and 1 are allowed.
        if (!j[i].is_number() || j[i].get<double>() < 0.0 || j[i].get<double>() > 1.0) {
            return "colour channel " + std::to_string(i) + " must be a number from 0 to 1, got " +
                   FieldCodec::Describe(j[i]);
        }
        channels[i] = j[i].get<float>();
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return {};
}

// A string is looked up as a name only, so "3" is not read as the integer 3. An integer that is
// not listed falls through to the last message, together with the other JSON types.
std::string DecodeEnum(const json& j, const FieldEnum& values, FieldScalar& out) {
    if (j.is_string()) {
        if (auto value = values.ValueOf(j.get<std::string>())) {
            out = *value;
            return {};
        }
        std::string reason = j.dump();  // quoted; appended, as GCC 12 misreads "\"" + text at -O3
        reason += " is not a value of " + values.Name() + " (" + values.ListNames() + ")";
        return reason;
    }
    if (j.is_number_integer() && values.Has(j.get<std::int64_t>())) {
        out = j.get<std::int64_t>();
        return {};
    }
    return "expected a value of " + values.Name() + " (" + values.ListNames() + "), got " +
           FieldCodec::Describe(j);
}

std::string DecodeRef(const json& j, FieldKind kind, FieldScalar& out, std::string& refId) {
    // Only the id is known here, so the index stays -1. Setting it first gives the scalar the
    // alternative FieldTraits reads for references.
    out = FieldObjectIndex{};
    if (j.is_null()) {
        refId.clear();
        return {};
    }
    // An empty id is refused because an empty refId already means null. The key is tested with
    // contains first, as operator[] on a const object must not be given a missing key.
    if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string() ||
        j["ref"].get<std::string>().empty()) {
        return Expected(kind, j);
    }
    refId = j["ref"].get<std::string>();
    return {};
}

std::string DecodeTemplateKey(const json& j, FieldScalar& out) {
    if (j.is_null()) {
        // null still stores a string, since FieldTraits reads a std::string for this kind.
        out = std::string();
        return {};
    }
    if (!j.is_string()) {
        return Expected(FieldKind::TemplateRef, j);
    }
    out = j.get<std::string>();
    return {};
}

}  // namespace

// The argument must be a JSON number, which the callers here test first, as get throws on other
// types. The bounds are inclusive: 1000000 passes, 1000001 does not.
std::string FieldCodec::CheckMagnitude(const json& number) {
    const double value = number.get<double>();
    if (std::isfinite(value) && std::fabs(value) <= kMaxMagnitude) {
        return {};
    }
    return "the number " + number.dump() + " is out of range (a field number lies within -" +
           std::to_string(static_cast<int>(kMaxMagnitude)) + ".." +
           std::to_string(static_cast<int>(kMaxMagnitude)) + ")";
}

// Phrases worded to follow "expected". With no default label, a compiler that warns about
// unhandled enumerators points here when FieldKind gains one.
const char* FieldCodec::KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
        case FieldKind::Double:
            return "a number";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec2:
            return "[x, y]";
        case FieldKind::Color:
            return "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
        case FieldKind::Enum:
            return "an enum value name or integer";
        case FieldKind::ObjectRef:
            return "an object reference {\"ref\": \"<id>\"} or null";
        case FieldKind::ComponentRef:
            return "a component reference {\"ref\": \"<id>\"} or null";
        case FieldKind::TemplateRef:
            return "a template key or null";
    }
    return "?";
}

std::string FieldCodec::Describe(const json& j) {
    std::string text = j.dump();
    // The limit counts bytes of the dumped JSON, quotes included: a 45-byte dump becomes its first
    // 40 bytes and "...".
    if (text.size() > kQuoteLimit) {
        text = text.substr(0, kQuoteLimit) + "...";
    }
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return text;
        case json::value_t::string:
            return "a string " + text;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer " + text;
        case json::value_t::number_float:
            return "a number " + text;
        case json::value_t::array:
            return "an array " + text;
        case json::value_t::object:
            return "an object " + text;
        default:
            return text;
    }
}

std::string FieldCodec::DecodeItem(const json& j, const FieldDescriptor& descriptor, FieldScalar& out,
                                   std::string& refId) {
    switch (descriptor.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean())
                return Expected(descriptor.kind, j);
            out = j.get<bool>();
            return {};
        case FieldKind::Int:
            return DecodeInt(j, out);
        case FieldKind::Float:
        case FieldKind::Double:
            if (!j.is_number())
                return Expected(descriptor.kind, j);
            if (std::string error = CheckMagnitude(j); !error.empty())
                return error;
            // Float is held as double too and narrowed only on assignment.
            out = j.get<double>();
            return {};
        case FieldKind::String:
            if (!j.is_string())
                return Expected(descriptor.kind, j);
            out = j.get<std::string>();
            return {};
        case FieldKind::Vec2:
            return DecodeVec2(j, out);
        case FieldKind::Color:
            return DecodeColor(j, out);
        case FieldKind::Enum:
            // Registration refuses a field whose enum is unknown, so enumType is set for
            // descriptors made by FieldTraits.
            return DecodeEnum(j, *descriptor.enumType, out);
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return DecodeRef(j, descriptor.kind, out, refId);
        case FieldKind::TemplateRef:
            return DecodeTemplateKey(j, out);
    }
    return "unsupported field kind";
}

// items and refIds have the same size and share their index. An empty array succeeds with no
// items. A list stops at its first bad item, and the items after it keep the variant's default,
// false, so use the value only if Ok().
FieldCodec::Result FieldCodec::Decode(const json& j, const FieldDescriptor& descriptor) {
    Result result;
    if (!descriptor.list) {
        result.value.items.resize(1);
        result.refIds.resize(1);
        result.error = DecodeItem(j, descriptor, result.value.items[0], result.refIds[0]);
        return result;
    }
    if (!j.is_array()) {
        result.error =
            std::string("expected a list of ") + KindName(descriptor.kind) + ", got " + Describe(j);
        return result;
    }
    result.value.items.resize(j.size());
    result.refIds.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        result.error = DecodeItem(j[i], descriptor, result.value.items[i], result.refIds[i]);
        if (!result.error.empty()) {
            result.errorPath = '/' + std::to_string(i);
            break;
        }
    }
    return result;
}

}  // namespace engine
