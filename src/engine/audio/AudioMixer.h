#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Output groups ("BGM", "FX") whose level is exposed as a named parameter in
// decibels ("BGMVol", "FXVol"). 0 dB leaves a group as it is, −80 dB or less
// silences it; levels are kept within [−80, +20] dB. A change reaches every
// source of the group at once.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kLoudestDb = 20.0f;

    // False (and an error) when the group or the parameter name is taken.
    bool AddGroup(std::string group, std::string parameter, float db = 0.0f);
    bool HasGroup(std::string_view group) const;

    // False (and an error naming it) for an unknown parameter or a level
    // that is not a number; the level then stays as it was.
    bool SetParameter(std::string_view parameter, float db);
    std::optional<float> GetParameter(std::string_view parameter) const;

    // Linear gain of a group; 1 for no group ("") or an unknown one.
    float GroupGain(std::string_view group) const;
    static float DbToGain(float db);

    // Called after every level change; the audio system re-mixes its sources.
    void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

private:
    struct Group {
        std::string name;
        std::string parameter;
        float db = 0.0f;
    };

    const Group* FindGroup(std::string_view group) const;
    Group* FindParameter(std::string_view parameter);

    std::vector<Group> groups_;
    std::function<void()> onChanged_;
};

}  // namespace engine
