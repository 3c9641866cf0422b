/*
 * Parses skeleton text into a SkeletonData and gives up at the first problem. LoadFile reads the
 * text and passes it to LoadText, which runs ReadSkeleton; that fills one data object in a fixed
 * order: bones, slots, skins, animations. The later parts turn names into indexes by looking them
 * up in what is already stored, so this order must stay. Checks report through a cursor's Fail,
 * whose ContentError travels up through the helpers to LoadText and becomes a refusal there.
 */
#include "engine/anim/SkeletonJsonLoader.h"

#include <cstdio>
#include <memory>
#include <set>

#include "engine/anim/internal/ContentError.h"
#include "engine/anim/internal/ContentFile.h"
#include "engine/anim/internal/JsonDocument.h"
#include "engine/anim/internal/ShapeTessellator.h"

namespace engine {

namespace {

// [SECTION] Bones and slots

std::string UniqueName(const JsonCursor& entry, std::set<std::string>& seen, const char* what) {
    // Errors are raised on the name's own cursor, so that they point at the field and not at the
    // whole entry.
    JsonCursor name = entry.At("name");
    std::string text = name.String();
    if (text.empty()) {
        name.Fail(std::string("empty ") + what + " name");
    }
    // Bones and slots are looked up by name later, so two with one name could not be told apart.
    // The callers use separate sets, which lets a bone and a slot share a name.
    if (!seen.insert(text).second) {
        name.Fail(std::string("duplicate ") + what + " \"" + text + "\"");
    }
    return text;
}

void ReadBones(const JsonCursor& root, SkeletonData& data) {
    std::vector<JsonCursor> bones = root.At("bones").Items();
    if (bones.empty()) {
        root.At("bones").Fail("a skeleton needs at least one bone");
    }
    std::set<std::string> seen;
    for (const JsonCursor& entry : bones) {
        entry.RequireObject({"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
        BoneData bone;
        bone.name = UniqueName(entry, seen, "bone");
        if (auto parent = entry.Find("parent")) {
            // Only bones from earlier rounds can be found, since AddBone runs at the end of the
            // loop. That keeps a parent's index below the bone's own and also refuses a bone that
            // names itself. Without the field, parent stays -1 and the bone is a root.
            bone.parent = data.FindBone(parent->String());
            if (bone.parent < 0) {
                parent->Fail("unknown bone \"" + parent->String() + "\" (parents must come first)");
            }
        }
        bone.position = {entry.NumberOr("x", 0), entry.NumberOr("y", 0)};
        bone.rotation = entry.NumberOr("rotation", 0);
        // A missing scale has to mean 1, as 0 would collapse the bone.
        bone.scale = {entry.NumberOr("scaleX", 1), entry.NumberOr("scaleY", 1)};
        bone.length = entry.NumberOr("length", 0);
        data.AddBone(std::move(bone));
    }
}

void ReadSlots(const JsonCursor& root, SkeletonData& data) {
    std::set<std::string> seen;
    for (const JsonCursor& entry : root.At("slots").Items()) {
        entry.RequireObject({"name", "bone", "attachment", "color"});
        SlotData slot;
        slot.name = UniqueName(entry, seen, "slot");
        JsonCursor bone = entry.At("bone");
        slot.bone = data.FindBone(bone.String());
        if (slot.bone < 0) {
            bone.Fail("unknown bone \"" + bone.String() + "\"");
        }
        // Without the field, a slot shows the attachment that bears its own name; an explicit null
        // shows nothing. The name is not compared with the skins, which are read later.
        slot.attachment = slot.name;
        if (auto attachment = entry.Find("attachment")) {
            slot.attachment = attachment->IsNull() ? std::string{} : attachment->String();
        }
        if (auto color = entry.Find("color")) {
            slot.color = color->ColorValue();
        }
        data.AddSlot(std::move(slot));
    }
}

// [SECTION] Shapes and skins

std::vector<Vec2> ReadPoints(const JsonCursor& shape, size_t minimum) {
    JsonCursor points = shape.At("points");
    std::vector<Vec2> out;
    for (const JsonCursor& point : points.Items()) {
        out.push_back(point.Point());
    }
    // The callers set the minimum: 3 points to enclose an area, 2 to make a line.
    if (out.size() < minimum) {
        points.Fail("needs at least " + std::to_string(minimum) + " points");
    }
    return out;
}

float Positive(const JsonCursor& value) {
    float number = value.Number();
    if (number <= 0.0f) {
        value.Fail("must be greater than 0");
    }
    return number;
}

Vec2 PositivePair(const JsonCursor& value) {
    Vec2 pair = value.Point();
    if (pair.x <= 0.0f || pair.y <= 0.0f) {
        value.Fail("both values must be greater than 0");
    }
    return pair;
}

// Reduces the filled shape types to a list of points, so that the drawing code needs to know only
// polygons. A circle goes through the ellipse path with equal radii: radius 2 becomes {2, 2} with
// rotation 0.
std::vector<Vec2> ReadOutline(const JsonCursor& shape, const std::string& type) {
    if (type == "polygon") {
        return ReadPoints(shape, 3);
    }
    if (type == "circle") {
        float r = Positive(shape.At("radius"));
        return ShapeTessellator::Ellipse(shape.At("center").Point(), {r, r}, 0);
    }
    if (type == "ellipse") {
        return ShapeTessellator::Ellipse(shape.At("center").Point(), PositivePair(shape.At("radii")),
                                         shape.NumberOr("rotation", 0));
    }
    if (type == "rect") {
        return ShapeTessellator::RoundedRect(shape.At("center").Point(), PositivePair(shape.At("size")),
                                             shape.NumberOr("radius", 0), shape.NumberOr("rotation", 0));
    }
    // No value is returned after this, so the function relies on Fail not coming back. The text
    // also lists polyline, which ReadShape deals with before calling here.
    shape.At("type").Fail("unknown shape type \"" + type + "\" (polygon, circle, ellipse, rect, polyline)");
}

AttachmentShape ReadShape(const JsonCursor& shape) {
    // One list of fields serves all the shape types; which of them a type needs is settled by the
    // reads below.
    shape.RequireObject({"type", "points", "center", "radius", "radii", "size", "rotation", "color", "width",
                         "closed", "outline"});
    std::string type = shape.At("type").String();
    AttachmentShape out;
    out.color = shape.At("color").ColorValue();
    // Must come before ReadOutline, which has no case for strokes. The width is required here, and
    // an outline entry is not read for a stroke.
    if (type == "polyline") {
        out.kind = AttachmentShape::Kind::Stroke;
        out.points = ReadPoints(shape, 2);
        out.width = Positive(shape.At("width"));
        out.closed = shape.BoolOr("closed", false);
        return out;
    }
    out.points = ReadOutline(shape, type);
    if (auto outline = shape.Find("outline")) {
        outline->RequireObject({"width", "color"});
        // Has to be above 0, because SkeletonDrawCommands takes a width of 0 to mean that the fill
        // has no outline.
        out.width = Positive(outline->At("width"));
        out.outlineColor = outline->At("color").ColorValue();
    }
    return out;
}

// Reads the nesting slot name, attachment name, list of shapes. Slot names become indexes into
// `data`, so the finished skin fits only a rig with the same slot order.
Skin ReadSkin(const std::string& name, const JsonCursor& entry, const SkeletonData& data) {
    Skin skin(name);
    for (const auto& [slotName, attachments] : entry.Members()) {
        int slot = data.FindSlot(slotName);
        if (slot < 0) {
            attachments.Fail("unknown slot \"" + slotName + "\"");
        }
        for (const auto& [attachmentName, shapes] : attachments.Members()) {
            auto attachment = std::make_shared<Attachment>();
            attachment->name = attachmentName;
            for (const JsonCursor& shape : shapes.Items()) {
                attachment->shapes.push_back(ReadShape(shape));
            }
            // Runs once the shapes are complete and before the skin takes the attachment, which it
            // holds as const.
            attachment->BuildPicture();
            skin.SetAttachment(slot, attachmentName, std::move(attachment));
        }
    }
    return skin;
}

void ReadSkins(const JsonCursor& root, SkeletonData& data) {
    for (const auto& [name, entry] : root.At("skins").Members()) {
        // SkeletonAnimation reads an empty initial skin name as a wish for "default", so a skin
        // without a name could not be chosen there.
        if (name.empty()) {
            entry.Fail("empty skin name");
        }
        data.AddSkin(ReadSkin(name, entry, data));
    }
}

// [SECTION] Animations

KeyCurve ReadCurve(const JsonCursor& value) {
    std::string curve = value.String();
    if (curve == "linear")
        return KeyCurve::Linear;
    if (curve == "smooth")
        return KeyCurve::Smooth;
    if (curve == "stepped")
        return KeyCurve::Stepped;
    value.Fail("unknown curve \"" + curve + "\" (linear, smooth, stepped)");
}

std::string Seconds(float value) {
    char text[32];
    // %g drops trailing zeros, so an error says 1.5 where std::to_string would give 1.500000.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Checks a key's time against the previous key and the duration.
float KeyTime(const JsonCursor& value, float previous, float duration) {
    float time = value.Number();
    if (time < 0.0f || time > duration) {
        value.Fail("key time " + Seconds(time) + " is outside 0.." + Seconds(duration));
    }
    // Equal times pass: 0.5 may follow 0.5, but 0.4 may not.
    if (time < previous) {
        value.Fail("key times must not decrease");
    }
    return time;
}

// A key: [time, value...] with an optional curve name last.
std::vector<JsonCursor> KeyParts(const JsonCursor& key, size_t values) {
    std::vector<JsonCursor> parts = key.Items();
    // The last part counts as a curve only if it is a string. With one value, [0.5, 30] has 2
    // parts and passes, [0.5, 30, "smooth"] has 3 and passes as a key with a curve, while [0.5,
    // 30, 40] is refused because 40 is not a string.
    bool withCurve = parts.size() == values + 2 && parts.back().IsString();
    if (parts.size() != values + 1 && !withCurve) {
        key.Fail("expected [time, " + std::string(values == 1 ? "value" : "x, y") +
                 "] and an optional curve");
    }
    return parts;
}

// Reads the keys of one property; the caller fills in the bone. Rotation takes one number per key,
// while translation and scale take x and y.
BoneTimeline ReadBoneTimeline(const JsonCursor& keys, BoneTimeline::Property property, float duration) {
    BoneTimeline timeline;
    timeline.property = property;
    size_t values = property == BoneTimeline::Property::Rotate ? 1 : 2;
    float previous = 0.0f;
    for (const JsonCursor& key : keys.Items()) {
        std::vector<JsonCursor> parts = KeyParts(key, values);
        BoneTimeline::Key out;
        // The time also goes into `previous`, so that the next key is measured against this one.
        // KeyParts has already checked the count, which makes the indexing here valid.
        out.time = previous = KeyTime(parts[0], previous, duration);
        // A rotation uses only x and leaves y at 0; its parts[2], if present, is the curve name
        // and must not be read as a number.
        out.value = {parts[1].Number(), values == 2 ? parts[2].Number() : 0.0f};
        if (parts.size() > values + 1) {
            out.curve = ReadCurve(parts.back());
        }
        timeline.keys.push_back(out);
    }
    if (timeline.keys.empty()) {
        keys.Fail("a timeline needs at least one key");
    }
    return timeline;
}

void ReadBoneTimelines(const JsonCursor& bones, const SkeletonData& data, float duration,
                       Animation& animation) {
    using Property = BoneTimeline::Property;
    for (const auto& [boneName, entry] : bones.Members()) {
        int bone = data.FindBone(boneName);
        if (bone < 0) {
            entry.Fail("unknown bone \"" + boneName + "\"");
        }
        entry.RequireObject({"rotate", "translate", "scale"});
        // Pairs each field name with its property so that the three share one path. Every field
        // present gives a timeline of its own: a bone with rotate and scale adds two.
        for (auto [field, property] :
             {std::pair{"rotate", Property::Rotate}, std::pair{"translate", Property::Translate},
              std::pair{"scale", Property::Scale}}) {
            if (auto keys = entry.Find(field)) {
                BoneTimeline timeline = ReadBoneTimeline(*keys, property, duration);
                timeline.bone = bone;
                animation.AddBoneTimeline(std::move(timeline));
            }
        }
    }
}

// Fills both key lists of one slot timeline. Each list has its own `previous` starting at 0, so
// colour keys need not come after attachment keys.
void ReadSlotKeys(const JsonCursor& entry, float duration, SlotTimeline& timeline) {
    if (auto keys = entry.Find("attachment")) {
        float previous = 0.0f;
        for (const JsonCursor& key : keys->Items()) {
            std::vector<JsonCursor> parts = key.Items();
            // An attachment is switched and not blended, so a key has exactly two parts and no
            // place for a curve.
            if (parts.size() != 2) {
                key.Fail("expected [time, attachment name or null]");
            }
            float time = previous = KeyTime(parts[0], previous, duration);
            // A null is stored as nullopt, which keeps "show nothing" apart from a name.
            timeline.attachmentKeys.push_back(
                {time, parts[1].IsNull() ? std::nullopt : std::optional<std::string>(parts[1].String())});
        }
    }
    if (auto keys = entry.Find("color")) {
        float previous = 0.0f;
        for (const JsonCursor& key : keys->Items()) {
            std::vector<JsonCursor> parts = KeyParts(key, 1);
            // Braces evaluate from left to right, so the time is checked before the colour is
            // read, while `previous` still holds the time of the key before.
            SlotTimeline::ColorKey out{KeyTime(parts[0], previous, duration), parts[1].ColorValue()};
            previous = out.time;
            // A colour counts as one value, so a third part can only be the curve that KeyParts
            // let through.
            if (parts.size() > 2) {
                out.curve = ReadCurve(parts.back());
            }
            timeline.colorKeys.push_back(out);
        }
    }
}

void ReadSlotTimelines(const JsonCursor& slots, const SkeletonData& data, float duration,
                       Animation& animation) {
    for (const auto& [slotName, entry] : slots.Members()) {
        int slot = data.FindSlot(slotName);
        if (slot < 0) {
            entry.Fail("unknown slot \"" + slotName + "\"");
        }
        entry.RequireObject({"attachment", "color"});
        SlotTimeline timeline;
        timeline.slot = slot;
        ReadSlotKeys(entry, duration, timeline);
        // Covers a slot with neither field as well as one whose lists are empty; keys in one list
        // are enough.
        if (timeline.attachmentKeys.empty() && timeline.colorKeys.empty()) {
            entry.Fail("a slot timeline needs attachment or colour keys");
        }
        animation.AddSlotTimeline(std::move(timeline));
    }
}

void ReadAnimations(const JsonCursor& root, SkeletonData& data) {
    std::optional<JsonCursor> animations = root.Find("animations");
    // A rig without animations is valid and keeps its setup pose, whereas bones, slots and skins
    // are read as required fields.
    if (!animations) {
        return;
    }
    for (const auto& [name, entry] : animations->Members()) {
        entry.RequireObject({"duration", "loop", "bones", "slots"});
        // Read before the timelines, because it is the upper limit for their key times: with a
        // duration of 2, a key at 2 passes and one at 2.5 is refused.
        float duration = Positive(entry.At("duration"));
        Animation animation(name, duration, entry.BoolOr("loop", false));
        if (auto bones = entry.Find("bones")) {
            ReadBoneTimelines(*bones, data, duration, animation);
        }
        if (auto slots = entry.Find("slots")) {
            ReadSlotTimelines(*slots, data, duration, animation);
        }
        data.AddAnimation(std::move(animation));
    }
}

std::shared_ptr<SkeletonData> ReadSkeleton(std::string_view text, const std::string& source) {
    JsonDocument document = JsonDocument::Parse(text);
    JsonCursor root = document.Root();
    root.RequireObject({"bones", "slots", "skins", "animations", "comment"});
    auto data = std::make_shared<SkeletonData>(source);
    ReadBones(root, *data);
    ReadSlots(root, *data);
    ReadSkins(root, *data);
    ReadAnimations(root, *data);
    return data;
}

ContentLoadResult<SkeletonData> Refuse(const std::string& source, std::string_view reason) {
    return ContentLoadResult<SkeletonData>::Refusal("Skeleton", source, reason);
}

}  // namespace

ContentLoadResult<SkeletonData> SkeletonJsonLoader::LoadText(std::string_view text,
                                                             const std::string& source) {
    try {
        return {ReadSkeleton(text, source), {}};
    } catch (const ContentError& error) {
        return Refuse(source, error.what());
    }
}

ContentLoadResult<SkeletonData> SkeletonJsonLoader::LoadFile(const std::string& path) {
    std::optional<std::string> text = ContentFile::Read(path);
    // Only a failed read ends here; an empty file still goes to the parser.
    if (!text) {
        return Refuse(path, "cannot read the file");
    }
    return LoadText(*text, path);
}

}  // namespace engine
