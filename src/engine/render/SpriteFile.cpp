/*
 * Turns the JSON text of a sprite file into VectorSprites, checking every field on the way. Load
 * reads the file and hands its text to Parse, which walks the tree through ReadSprite and
 * ReadShape down to the small field readers. Each reader is given the JSON path of what it reads,
 * so that a failed check can name the exact place. A failed check throws Refusal, which unwinds to
 * Parse and becomes the error text there. Curved shapes are turned into point lists here, so a
 * sprite receives only fills and strokes.
 */
#include "engine/render/SpriteFile.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/json/JsonReader.h"
#include "engine/render/internal/ShapePoints.h"
#include "engine/runtime/Affine2.h"

namespace engine {

namespace {

using nlohmann::json;

// Round shapes are outlined once at load with this many segments.
constexpr int kCircleSegments = 48;
constexpr int kCornerSegments = 8;

// Thrown inside the reader only; becomes the file's one error message.
struct Refusal : std::runtime_error {
    // The root's path is the empty string, which would print as nothing, so it is shown as "/".
    Refusal(const std::string& path, const std::string& reason)
        : std::runtime_error((path.empty() ? "/" : path) + ": " + reason) {}
};

// The reason is built by the caller even when ok holds, so its expression must be valid in the
// good case too. Code after a call may rely on the condition.
void Require(bool ok, const std::string& path, const std::string& reason) {
    if (!ok) {
        throw Refusal(path, reason);
    }
}

// Refuses unknown fields so that a misspelt optional one, such as "rotaton", is reported instead
// of quietly leaving the default in place. It does not check that the allowed fields are present;
// the readers do that.
void OnlyKeys(const json& object, const std::string& path, const std::set<std::string>& allowed) {
    Require(object.is_object(), path, "expected an object");
    for (const auto& item : object.items()) {
        Require(allowed.count(item.key()) != 0, path + "/" + item.key(), "unknown field");
    }
}

// Far beyond any drawing, and small enough that outlines and transforms of it
// stay finite floats.
constexpr double kMaxMagnitude = 1e6;

// The range is checked on the double, before narrowing to float. Both ends are included: 1000000
// passes, 1000001 is refused.
float Finite(const json& v, const std::string& path) {
    Require(v.is_number(), path, "expected a number");
    const double value = v.get<double>();
    Require(std::isfinite(value) && std::fabs(value) <= kMaxMagnitude, path,
            "the number " + v.dump() + " is out of range (-1000000..1000000)");
    return static_cast<float>(value);
}

// Only an absent key gives the fallback. A key that is present with the wrong type, null included,
// is refused even when the field is optional.
float Number(const json& object, const std::string& key, const std::string& path, float fallback,
             bool required) {
    if (!object.contains(key)) {
        Require(!required, path + "/" + key, "missing");
        return fallback;
    }
    return Finite(object[key], path + "/" + key);
}

float Positive(const json& object, const std::string& key, const std::string& path) {
    float v = Number(object, key, path, 0.0f, true);
    Require(v > 0.0f, path + "/" + key, "expected a positive number");
    return v;
}

// A wrong shape or type is reported at the point itself, a number out of range at its own index:
// [1, 2000000] fails at "/1" below the path.
Vec2 Point(const json& v, const std::string& path) {
    Require(v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(), path, "expected [x, y]");
    return {Finite(v[0], path + "/0"), Finite(v[1], path + "/1")};
}

Vec2 PointField(const json& object, const std::string& key, const std::string& path, Vec2 fallback) {
    return object.contains(key) ? Point(object[key], path + "/" + key) : fallback;
}

// The minimum is 3 for a polygon and 2 for a polyline, as passed by the callers.
std::vector<Vec2> Points(const json& object, const std::string& path, size_t minimum) {
    Require(object.contains("points"), path + "/points", "missing");
    const json& list = object["points"];
    Require(list.is_array() && list.size() >= minimum, path + "/points",
            "expected a list of at least " + std::to_string(minimum) + " points");
    std::vector<Vec2> points;
    for (size_t i = 0; i < list.size(); ++i) {
        points.push_back(Point(list[i], path + "/points/" + std::to_string(i)));
    }
    return points;
}

Color ColorField(const json& object, const std::string& key, const std::string& path) {
    std::string where = path + "/" + key;
    Require(object.contains(key), where, "missing");
    Require(object[key].is_string(), where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    std::string text = object[key].get<std::string>();
    // Seven characters are "#" and three byte pairs, nine add the alpha pair. A short form such as
    // "#FFF" has four and stops here, so a failure of the parser below can be reported as a bad
    // digit.
    Require((text.size() == 7 || text.size() == 9) && text[0] == '#', where,
            "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
    const std::optional<Color> color = Color::FromHexText(text);
    Require(color.has_value(), where, "bad hex digit in \"" + text + "\"");
    return *color;
}

// Turns the points about the given centre rather than the origin. At zero degrees they come back
// exactly as given, without rounding from the transform.
std::vector<Vec2> Rotated(std::vector<Vec2> points, Vec2 center, float degrees) {
    if (degrees != 0.0f) {
        Affine2 m =
            Affine2::Translation(center).Then(Affine2::Rotation(degrees)).Then(Affine2::Translation(-center));
        for (Vec2& p : points) {
            p = m.Apply(p);
        }
    }
    return points;
}

// Gives the closed outline of any shape but a polyline, which ReadShape handles before calling
// this. KeysOf has already refused "rotation" for circles and polygons, and "center" for polygons,
// so the values read here are just the defaults in those cases.
std::vector<Vec2> Outline(const json& shape, const std::string& type, const std::string& path) {
    Vec2 center = PointField(shape, "center", path, {});
    float rotation = Number(shape, "rotation", path, 0.0f, false);
    if (type == "circle") {
        float r = Positive(shape, "radius", path);
        return ShapePoints::Ellipse(center, {r, r}, kCircleSegments);
    }
    if (type == "ellipse") {
        // The field has no usable default: when it is missing, the zero fallback fails the check
        // below.
        Vec2 radii = PointField(shape, "radii", path, {});
        Require(radii.x > 0.0f && radii.y > 0.0f, path + "/radii", "expected two positive radii");
        return Rotated(ShapePoints::Ellipse(center, radii, kCircleSegments), center, rotation);
    }
    if (type == "rect") {
        Vec2 size = PointField(shape, "size", path, {});
        Require(size.x > 0.0f && size.y > 0.0f, path + "/size", "expected a positive width and height");
        float radius = Number(shape, "radius", path, 0.0f, false);
        Require(radius >= 0.0f, path + "/radius", "expected a radius of 0 or more");
        return Rotated(ShapePoints::RoundedRect(center, size, radius, kCornerSegments), center, rotation);
    }
    // What remains is a polygon, whose points are used as they are.
    return Points(shape, path, 3);
}

// An unknown type would make at() throw std::out_of_range, which Parse does not catch, so
// ReadShape checks the type first. A new shape type needs an entry here, a place in that check and
// a branch in Outline, or it is read as a polygon.
const std::set<std::string>& KeysOf(const std::string& type) {
    static const std::map<std::string, std::set<std::string>> keys = {
        {"circle", {"type", "color", "center", "radius", "outline"}},
        {"ellipse", {"type", "color", "center", "radii", "rotation", "outline"}},
        {"rect", {"type", "color", "center", "size", "radius", "rotation", "outline"}},
        {"polygon", {"type", "color", "points", "outline"}},
        {"polyline", {"type", "color", "points", "width", "closed"}},
    };
    return keys.at(type);
}

void ReadShape(const json& shape, const std::string& path, VectorSprite& sprite) {
    Require(shape.is_object(), path, "expected an object");
    Require(shape.contains("type") && shape["type"].is_string(), path + "/type", "missing");
    std::string type = shape["type"].get<std::string>();
    Require(
        type == "circle" || type == "ellipse" || type == "rect" || type == "polygon" || type == "polyline",
        path + "/type", "unknown shape type \"" + type + "\" (circle, ellipse, rect, polygon, polyline)");
    OnlyKeys(shape, path, KeysOf(type));
    Color color = ColorField(shape, "color", path);
    if (type == "polyline") {
        // Checked before get<bool>, which throws the JSON library's own exception on another type,
        // and not a Refusal.
        Require(!shape.contains("closed") || shape["closed"].is_boolean(), path + "/closed",
                "expected true or false");
        const bool closed = shape.contains("closed") && shape["closed"].get<bool>();
        sprite.AddStroke(Points(shape, path, 2), color, Positive(shape, "width", path), closed);
        return;
    }
    std::vector<Vec2> outline = Outline(shape, type, path);
    // The fill has to be added before the outline is moved into the stroke below. The stroke is
    // always closed, since it follows the edge of a filled shape.
    sprite.AddFill(outline, color);
    if (shape.contains("outline")) {
        std::string where = path + "/outline";
        OnlyKeys(shape["outline"], where, {"color", "width"});
        sprite.AddStroke(std::move(outline), ColorField(shape["outline"], "color", where),
                         Positive(shape["outline"], "width", where), true);
    }
}

// Builds the sprite locally, so a refusal in a later shape discards the shapes already added. A
// radius of -1 in the first shape of the third sprite is reported at "/sprites/2/shapes/0/radius".
VectorSprite ReadSprite(const json& entry, const std::string& path) {
    OnlyKeys(entry, path, {"name", "shapes", "slice"});
    Require(entry.contains("name") && entry["name"].is_string() && !entry["name"].get<std::string>().empty(),
            path + "/name", "expected a non-empty name");
    VectorSprite sprite(entry["name"].get<std::string>());
    Require(entry.contains("shapes") && entry["shapes"].is_array() && !entry["shapes"].empty(),
            path + "/shapes", "expected a list of at least one shape");
    const json& shapes = entry["shapes"];
    for (size_t i = 0; i < shapes.size(); ++i) {
        ReadShape(shapes[i], path + "/shapes/" + std::to_string(i), sprite);
    }
    float slice = Number(entry, "slice", path, 0.0f, false);
    Require(slice >= 0.0f, path + "/slice", "expected a border of 0 or more");
    sprite.SetSliceBorder(slice);
    return sprite;
}

}  // namespace

// Malformed JSON is reported by JsonReader's result, wrong content by a Refusal; both end as one
// message that starts with the file name.
bool SpriteFile::Parse(const std::string& text, const std::string& fileName,
                       std::vector<VectorSprite>& sprites, std::string& error) {
    json root;
    if (const JsonReader::Error refused = JsonReader::Parse(text, root)) {
        error = fileName + ": " + refused.Text();
        return false;
    }
    try {
        OnlyKeys(root, "", {"sprites"});
        Require(root.contains("sprites") && root["sprites"].is_array(), "/sprites",
                "expected a list of sprites");
        // Sprites gather here and reach the caller's list only once all have passed, appended
        // after what it already holds. An empty "sprites" list is accepted and adds nothing.
        std::vector<VectorSprite> read;
        std::set<std::string> names;
        for (size_t i = 0; i < root["sprites"].size(); ++i) {
            std::string path = "/sprites/" + std::to_string(i);
            read.push_back(ReadSprite(root["sprites"][i], path));
            // insert reports false for a name seen before, so the later of two equal names is the
            // one reported.
            Require(names.insert(read.back().Name()).second, path + "/name",
                    "duplicate sprite name \"" + read.back().Name() + "\"");
        }
        sprites.insert(sprites.end(), std::make_move_iterator(read.begin()),
                       std::make_move_iterator(read.end()));
        return true;
    } catch (const Refusal& refusal) {
        error = fileName + ": " + refusal.what();
        return false;
    }
}

// The path also serves as the file name in error messages. Binary mode hands the bytes to the
// parser without newline translation.
bool SpriteFile::Load(const std::string& path, std::vector<VectorSprite>& sprites, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": /: cannot open the file";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, sprites, error);
}

}  // namespace engine
