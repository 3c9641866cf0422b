#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"

namespace engine {
class Template;
struct TemplateComponent;
struct TemplateNode;
}  // namespace engine

// Checks a loaded level template against the contract the gameplay code
// relies on, before anything of it is built:
//   - it has at least one character (a "Character" component);
//   - every character is on layer "Player" and has a toilet of its gender
//     or of gender OTHER; at most one character is of type Mode;
//   - every collider on layer "Toilet" sits on an object with a `Toilet`;
//   - every toilet has a trigger tagged "ToiletMen" or "ToiletGirl" on it or
//     below it, where arrivals snap to.
// Each fault names the file and the object (its path from the root).
class LevelValidator {
public:
    struct Result {
        std::vector<std::string> errors;
        bool Ok() const { return errors.empty(); }
    };

    // Does not log; see Refuses.
    static Result Validate(const engine::Template& level);
    // Validates and logs every fault as an error; true when the level must not be used.
    static bool Refuses(const engine::Template& level);
    // The resource check of the game: every template under "Level/" is
    // validated when it loads, by whichever path, and refused with all its
    // faults ("" when it keeps the contract or is not a level).
    static std::string ContentCheck(std::string_view key, const engine::Template& loaded);

private:
    LevelValidator(const engine::Template& level);

    void CheckCharacters();
    void CheckCharacter(int node, const engine::TemplateComponent& character,
                        const std::vector<GenderType>& toilets);
    void CheckToiletLayer();
    void CheckToiletTriggers();
    void Fail(int node, const std::string& reason);
    std::string PathOf(int node) const;
    bool IsUnder(int node, int ancestor) const;

    static constexpr std::string_view kLevelFolder = "Level/";

    const engine::Template& level_;
    const std::vector<engine::TemplateNode>& nodes_;
    Result result_;
};
