/*
 * Inspects a level template as data, before any object is built from it. Validate makes a
 * short-lived validator whose three checks walk the flat node list independently and add to a
 * shared result through Fail, so one run gathers faults from all of them. Nodes refer to their
 * parents by index, which PathOf and IsUnder follow upwards. ContentCheck and Refuses both rest on
 * Validate: the first returns the faults as one string, the second logs them.
 */
#include "gameplay/LevelValidator.h"

#include <optional>
#include <typeindex>
#include <variant>

#include "data/GameEnums.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/runtime/FieldTable.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateNode.h"
#include "gameplay/Toilet.h"
#include "gameplay/internal/LevelContract.h"

namespace {

constexpr const char* kCharacterType = "Character";

// Compares exact types, so a component type derived from one of these four does not count as a
// collider.
bool IsCollider(const engine::TemplateComponent& component) {
    std::type_index type = component.type->Type();
    return type == typeid(engine::BoxCollider) || type == typeid(engine::CircleCollider) ||
           type == typeid(engine::PolygonCollider) || type == typeid(engine::EdgeCollider);
}

// Matches the exact type and returns the first hit. The pointer refers into the node's own
// component list, so it is good only while the template lives.
const engine::TemplateComponent* FindComponent(const engine::TemplateNode& node, std::type_index type) {
    for (const auto& component : node.components) {
        if (component.type->Type() == type) {
            return &component;
        }
    }
    return nullptr;
}

// The same search by registered type name, which needs no C++ type from the caller.
const engine::TemplateComponent* FindComponent(const engine::TemplateNode& node, std::string_view typeName) {
    for (const auto& component : node.components) {
        if (component.type->Name() == typeName) {
            return &component;
        }
    }
    return nullptr;
}

// The value a template writes into a field, if it writes one.
const engine::FieldScalar* Written(const engine::TemplateComponent& component, std::string_view field) {
    // Only the first scalar of a written value is looked at. Null means the template does not
    // write the field, and the caller decides what that stands for.
    int index = component.type->FindField(field);
    for (const auto& written : component.fields) {
        if (static_cast<int>(written.field) == index && !written.value.items.empty()) {
            return &written.value.items.front();
        }
    }
    return nullptr;
}

// Empty when the field is not written or does not hold an integer. The cast checks no range, so a
// number outside the enum comes through as it is.
template <typename Enum>
std::optional<Enum> WrittenEnum(const engine::TemplateComponent& component, std::string_view field) {
    const engine::FieldScalar* value = Written(component, field);
    if (value && std::holds_alternative<std::int64_t>(*value)) {
        return static_cast<Enum>(std::get<std::int64_t>(*value));
    }
    return std::nullopt;
}

std::optional<GenderType> WrittenGender(const engine::TemplateComponent& component, std::string_view field) {
    return WrittenEnum<GenderType>(component, field);
}

std::optional<GenderType> GenderFromTag(const std::string& tag) {
    if (tag == LevelContract::TAG_MEN) {
        return GenderType::MEN;
    }
    if (tag == LevelContract::TAG_GIRL) {
        return GenderType::GIRL;
    }
    return std::nullopt;
}

// Falls through to "?" for a number that is no GenderType, which WrittenEnum can pass on.
const char* GenderName(GenderType gender) {
    switch (gender) {
        case GenderType::MEN:
            return "MEN";
        case GenderType::GIRL:
            return "GIRL";
        case GenderType::OTHER:
            return "OTHER";
    }
    return "?";
}

// A field that is not written counts as false, so a trigger must have isTrigger written as true.
bool IsTrigger(const engine::TemplateComponent& component) {
    const engine::FieldScalar* value = Written(component, "isTrigger");
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

}  // namespace

// Both members are references into the caller's template, so the validator must not outlive it;
// Validate keeps it local and returns a copy of the result.
LevelValidator::LevelValidator(const engine::Template& level) : level_(level), nodes_(level.Nodes()) {}

LevelValidator::Result LevelValidator::Validate(const engine::Template& level) {
    LevelValidator validator(level);
    validator.CheckCharacters();
    validator.CheckToiletLayer();
    validator.CheckToiletTriggers();
    return validator.result_;
}

std::string LevelValidator::ContentCheck(std::string_view key, const engine::Template& loaded) {
    // substr cuts at the end of a short key instead of throwing, so a key shorter than the folder
    // name simply fails to match and is passed as no level.
    if (key.substr(0, kLevelFolder.size()) != kLevelFolder) {
        return {};
    }
    std::string refused;
    for (const std::string& error : Validate(loaded).errors) {
        // Two faults "a" and "b" become "a; b"; with no fault the string stays empty, which means
        // accepted.
        refused += (refused.empty() ? "" : "; ") + error;
    }
    return refused;
}

bool LevelValidator::Refuses(const engine::Template& level) {
    Result result = Validate(level);
    for (const std::string& error : result.errors) {
        engine::Log::Error(error);
    }
    return !result.Ok();
}

// Collects the toilets' genders in a first pass, because a character may stand before its toilet
// in the node list.
void LevelValidator::CheckCharacters() {
    std::vector<GenderType> toilets;
    for (const auto& node : nodes_) {
        if (const auto* toilet = FindComponent(node, typeid(Toilet))) {
            // A toilet whose template writes no gender counts as MEN.
            toilets.push_back(WrittenGender(*toilet, "_genderType").value_or(GenderType::MEN));
        }
    }
    int characters = 0;
    int runners = 0;
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        const auto* character = FindComponent(nodes_[i], kCharacterType);
        if (!character) {
            continue;
        }
        ++characters;
        // An unwritten characterType is an empty optional, which does not equal Mode. The count
        // rises only for Mode characters, so the first passes and the second and later ones are
        // faults.
        if (WrittenEnum<CharacterType>(*character, "characterType") == CharacterType::Mode && ++runners > 1) {
            Fail(i,
                 "a second Mode character: each walks a leg on every released line, so one re-walks its last "
                 "leg whenever the other is drawn");
        }
        CheckCharacter(i, *character, toilets);
    }
    if (characters == 0) {
        // No single object is to blame, so the fault is put on node 0, the root.
        Fail(0, "the level has no characters");
    }
}

// A wrong layer does not end the check, so one character can report both a layer and a gender
// fault. Without a gender there is nothing to match against the toilets, so it returns there.
void LevelValidator::CheckCharacter(int node, const engine::TemplateComponent& character,
                                    const std::vector<GenderType>& toilets) {
    if (nodes_[node].layer != engine::Layers::NameToLayer(LevelContract::LAYER_PLAYER)) {
        Fail(node, "a character must be on layer \"Player\" to be pressed");
    }
    std::optional<GenderType> gender = WrittenGender(character, "genderType");
    // The written field wins; the tag is only asked when genderType is not written.
    if (!gender) {
        gender = GenderFromTag(nodes_[node].tag);
    }
    if (!gender) {
        Fail(node, "the character has no genderType and no \"Men\" or \"Girl\" tag");
        return;
    }
    bool served = false;
    // A MEN character is served by a MEN or an OTHER toilet. A character of gender OTHER needs an
    // OTHER toilet.
    for (GenderType toilet : toilets) {
        served = served || toilet == *gender || toilet == GenderType::OTHER;
    }
    if (!served) {
        Fail(node,
             std::string("no toilet of gender ") + GenderName(*gender) + " or OTHER for this character");
    }
}

void LevelValidator::CheckToiletLayer() {
    int toiletLayer = engine::Layers::NameToLayer(LevelContract::LAYER_TOILET);
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        const auto& node = nodes_[i];
        if (node.layer != toiletLayer || FindComponent(node, typeid(Toilet))) {
            continue;
        }
        for (const auto& component : node.components) {
            if (IsCollider(component)) {
                Fail(i, "a collider on layer \"Toilet\" without a Toilet (the line drawing reads one there)");
                // One fault per object is enough, however many colliders it has.
                break;
            }
        }
    }
}

void LevelValidator::CheckToiletTriggers() {
    for (int t = 0; t < static_cast<int>(nodes_.size()); ++t) {
        if (!FindComponent(nodes_[t], typeid(Toilet))) {
            continue;
        }
        bool found = false;
        // Starts at the toilet itself, so the trigger may sit on the same object. Searching only
        // forward relies on children being stored after their parents.
        for (int i = t; i < static_cast<int>(nodes_.size()) && !found; ++i) {
            const auto& node = nodes_[i];
            bool tagged =
                node.tag == LevelContract::TAG_TOILET_MEN || node.tag == LevelContract::TAG_TOILET_GIRL;
            if (!tagged || !IsUnder(i, t)) {
                continue;
            }
            for (const auto& component : node.components) {
                // The tag, the collider and the trigger flag must meet on one object; a tagged
                // object with a solid collider does not count.
                found = found || (IsCollider(component) && IsTrigger(component));
            }
        }
        if (!found) {
            Fail(t, "the toilet has no trigger tagged \"ToiletMen\" or \"ToiletGirl\" for arrivals");
        }
    }
}

void LevelValidator::Fail(int node, const std::string& reason) {
    result_.errors.push_back("Level refused: " + level_.Source() + ": object \"" + PathOf(node) +
                             "\": " + reason);
}

// Climbs to the root, whose parent index is negative, putting each name in front. A node "Exit"
// under "Room" in a template named "L1" gives "L1/Room/Exit". The root takes the template's name,
// not its node's.
std::string LevelValidator::PathOf(int node) const {
    std::string path;
    for (int i = node; i >= 0; i = nodes_[i].parent) {
        const std::string& name = i == 0 ? level_.Name() : nodes_[i].name;
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

// A node counts as under itself, which CheckToiletTriggers needs for a trigger on the toilet's own
// object.
bool LevelValidator::IsUnder(int node, int ancestor) const {
    for (int i = node; i >= 0; i = nodes_[i].parent) {
        if (i == ancestor) {
            return true;
        }
    }
    return false;
}
