#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

namespace engine {

// Makes sounds in code from the recipes it is given, so nothing is
// downloaded or shipped as a file; the game hands in its own list. A name
// always gives the same samples.
class ClipSynth {
public:
    // Knows no sound.
    ClipSynth() = default;
    // A recipe without a name or a way to make it, or with the name of an
    // earlier one, is left out with an error naming it.
    explicit ClipSynth(std::vector<ClipRecipe> recipes);

    // Every clip name, in the order of the recipes.
    const std::vector<std::string>& Names() const { return names_; }
    bool Knows(std::string_view name) const;
    // Clips meant to repeat seamlessly.
    bool IsLoopable(std::string_view name) const;

    // A fresh clip; null and an error naming it for an unknown name or a
    // song that cannot be played. A song's clip is streamed: it holds the
    // song's notes, not its samples.
    std::shared_ptr<const AudioClip> Synthesize(std::string_view name) const;

    // Synthesized on the first request, shared afterwards: ask for the long
    // ones while loading.
    std::shared_ptr<const AudioClip> Get(std::string_view name);

private:
    static std::shared_ptr<const AudioClip> Stream(const ClipRecipe& recipe);
    const ClipRecipe* Find(std::string_view name) const;

    std::vector<ClipRecipe> recipes_;
    std::vector<std::string> names_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
};

}  // namespace engine
