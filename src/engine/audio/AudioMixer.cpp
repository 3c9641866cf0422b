/*
 * Keeps a list of output groups, each with a level in decibels that is set through its parameter
 * name and read back as a linear gain through its group name. SetParameter stores a level and then
 * calls the change hook, so whoever listens can ask GroupGain for the new value. Group names and
 * parameter names are each unique, so the first match of a search is the only one.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

bool AudioMixer::AddGroup(std::string group, std::string parameter, float db) {
    const bool taken = std::any_of(groups_.begin(), groups_.end(), [&](const Group& g) {
        return g.name == group || g.parameter == parameter;
    });
    if (taken || group.empty() || parameter.empty()) {
        Log::Error("AudioMixer: cannot add group '" + group + "' with parameter '" + parameter +
                   "' (empty or already used)");
        return false;
    }
    // A level that is not finite starts at 0 dB here, while SetParameter clamps an infinite one to
    // the nearer limit.
    groups_.push_back({std::move(group), std::move(parameter),
                       std::isfinite(db) ? std::clamp(db, kSilentDb, kLoudestDb) : 0.0f});
    return true;
}

bool AudioMixer::HasGroup(std::string_view group) const {
    return FindGroup(group) != nullptr;
}

const AudioMixer::Group* AudioMixer::FindGroup(std::string_view group) const {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == group; });
    return it == groups_.end() ? nullptr : &*it;
}

// The pointer goes into groups_, so it holds only until the next AddGroup.
AudioMixer::Group* AudioMixer::FindParameter(std::string_view parameter) {
    auto it = std::find_if(groups_.begin(), groups_.end(),
                           [&](const Group& g) { return g.parameter == parameter; });
    return it == groups_.end() ? nullptr : &*it;
}

bool AudioMixer::SetParameter(std::string_view parameter, float db) {
    Group* group = FindParameter(parameter);
    if (group == nullptr) {
        Log::Error("AudioMixer: no exposed parameter '" + std::string(parameter) + "'");
        return false;
    }
    // NaN must be caught before the clamp, which would let it through.
    if (std::isnan(db)) {
        Log::Error("AudioMixer: level of '" + std::string(parameter) + "' is not a number; kept " +
                   std::to_string(group->db) + " dB");
        return false;
    }
    group->db = std::clamp(db, kSilentDb, kLoudestDb);
    if (onChanged_)
        onChanged_();
    return true;
}

std::optional<float> AudioMixer::GetParameter(std::string_view parameter) const {
    auto it = std::find_if(groups_.begin(), groups_.end(),
                           [&](const Group& g) { return g.parameter == parameter; });
    if (it == groups_.end())
        return std::nullopt;
    return it->db;
}

float AudioMixer::GroupGain(std::string_view group) const {
    const Group* g = FindGroup(group);
    return g ? DbToGain(g->db) : 1.0f;
}

float AudioMixer::DbToGain(float db) {
    // Written as a negation so that NaN gives silence too.
    if (!(db > kSilentDb))
        return 0.0f;
    // 0 dB gives 1, −20 dB gives 0.1 and +20 dB gives 10.
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace engine
