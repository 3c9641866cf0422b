/*
 * Keeps a checked list of recipes and turns a name into a clip. The constructor filters the list,
 * so the rest can count on every kept recipe having a unique name and exactly one of make and
 * song. Get asks its cache first and falls back on Synthesize, which renders samples at once or
 * hands a song to Stream.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

ClipSynth::ClipSynth(std::vector<ClipRecipe> recipes) {
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        ClipRecipe& recipe = recipes[i];
        const std::string where = "ClipSynth: recipe " + std::to_string(i);
        if (recipe.name.empty()) {
            Log::Error(where + " has no name; left out");
        } else if (!recipe.make && !recipe.song) {
            Log::Error(where + " ('" + recipe.name + "') has no way to make it; left out");
        } else if (recipe.make && recipe.song) {
            // Synthesize would have to pick one of the two, so the recipe is refused.
            Log::Error(where + " ('" + recipe.name + "') has both samples and a song; left out");
        } else if (Find(recipe.name) != nullptr) {
            Log::Error(where + " repeats the name '" + recipe.name + "'; the first one stays");
        } else {
            // The name is copied before the move below empties the recipe.
            names_.push_back(recipe.name);
            recipes_.push_back(std::move(recipe));
        }
    }
}

// The pointer leads into recipes_, which does not change after construction, so it stays good as
// long as this object stays where it is.
const ClipRecipe* ClipSynth::Find(std::string_view name) const {
    auto it = std::find_if(recipes_.begin(), recipes_.end(),
                           [name](const ClipRecipe& r) { return name == r.name; });
    return it == recipes_.end() ? nullptr : &*it;
}

bool ClipSynth::Knows(std::string_view name) const {
    return Find(name) != nullptr;
}

bool ClipSynth::IsLoopable(std::string_view name) const {
    const ClipRecipe* recipe = Find(name);
    return recipe != nullptr && recipe->loopable;
}

std::shared_ptr<const AudioClip> ClipSynth::Synthesize(std::string_view name) const {
    const ClipRecipe* recipe = Find(name);
    if (recipe == nullptr) {
        Log::Error("ClipSynth: no sound named '" + std::string(name) + "'");
        return nullptr;
    }
    if (recipe->song)
        return Stream(*recipe);
    return AudioClip::Create(recipe->name, 1, recipe->make());
}

std::shared_ptr<const AudioClip> ClipSynth::Stream(const ClipRecipe& recipe) {
    std::vector<std::string> problems;
    auto score = MusicSynth::Score(recipe.song(), problems);
    // Problems are logged even when a score came back: a song with one bad note still plays the
    // others.
    for (const std::string& problem : problems)
        Log::Error("ClipSynth: song '" + recipe.name + "': " + problem);
    if (!score)
        return nullptr;
    return AudioClip::CreateStreamed(recipe.name, std::move(score));
}

std::shared_ptr<const AudioClip> ClipSynth::Get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end())
        return it->second;
    auto clip = Synthesize(name);
    // A failure is not cached, so asking again tries again and logs again.
    if (clip)
        cache_.emplace(std::string(name), clip);
    return clip;
}

}  // namespace engine
