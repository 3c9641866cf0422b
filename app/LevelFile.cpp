/*
 * Builds a level's template key and tests the template in three steps, each reached only when the
 * one before passed: the file exists, the library loads it, the validator finds no errors. The
 * text returned names the first step that failed.
 */
#include "LevelFile.h"

#include "engine/assets/ResourceStore.h"
#include "engine/runtime/Template.h"
#include "gameplay/LevelValidator.h"

std::string LevelFile::KeyOf(const LevelRequest& request) {
    switch (request.type) {
        case LevelType::Mode:
            return "Level/LevelMode/LevelMode_" + std::to_string(request.number);
        case LevelType::Bonus:
            return "Level/LevelBonus/LevelBonus_" + std::to_string(request.number);
        case LevelType::Normal:
            break;
    }
    return "Level/Level_" + std::to_string(request.number);
}

std::string LevelFile::Refusal(engine::ResourceStore& resources, const LevelRequest& request) {
    const std::string key = KeyOf(request);
    if (!resources.Exists(key)) {
        return "Level " + request.ToString() +
               " has no file: " + (resources.Root() / (key + ".json")).string();
    }
    engine::TemplateResult loaded = resources.Library().Load(key);
    if (!loaded) {
        // The loader's own message is passed on; the general one is only for a failure without
        // text.
        return loaded.error.empty() ? "Level " + request.ToString() + ": " + key + ".json cannot be read"
                                    : loaded.error;
    }
    LevelValidator::Result contract = LevelValidator::Validate(*loaded.value);
    std::string errors;
    // Contract errors are joined into one text, so a single call reports them together.
    for (const std::string& error : contract.errors) errors += (errors.empty() ? "" : "; ") + error;
    return errors.empty() ? std::string() : key + ".json: " + errors;
}
