/*
 * Gives gameplay static calls for sounds, haptics, stored choices, the failure report and skeleton
 * content. The sound and haptic calls have empty bodies, while the stored choices are read
 * straight from PlayerPrefs under fixed keys. The one piece of state kept here is the label
 * callback: SetLevelLabelSource installs it, and LogLevelFailed calls it at report time and takes
 * the level number out of its text with SplitText.
 */
#include "gameplay/GameplayServices.h"

#include <cctype>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/anim/SkeletonData.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

constexpr const char* kMenSkin = "men_skin";
constexpr const char* kGirlSkin = "girl_skin";
constexpr const char* kDataLevel = "data_level";

struct Content {
    std::function<std::string()> levelLabel;
};

// Built on the first call, so a source can be installed whatever the order in which other statics
// are initialized.
Content& State() {
    static Content content;
    return content;
}

}  // namespace

// Sounds and haptics go to the sound manager and the haptics helper once
// they are part of the build; until then they are silent.
void GameplayServices::PlaySound(GameSound /*sound*/) {}
void GameplayServices::StopSound(GameSound /*sound*/) {}
void GameplayServices::VibrateSoft() {}
void GameplayServices::VibrateMedium() {}

std::string GameplayServices::MenSkin() { return engine::PlayerPrefs::GetString(kMenSkin); }
std::string GameplayServices::GirlSkin() { return engine::PlayerPrefs::GetString(kGirlSkin); }
int GameplayServices::DataLevelGame() { return engine::PlayerPrefs::GetInt(kDataLevel); }

void GameplayServices::LogLevelFailed(const std::string& reason) {
    std::string label = State().levelLabel ? State().levelLabel() : std::string{};
    std::string digits = SplitText(label);
    // Nine digits at most, 999999999, fit a 32-bit int, so std::stoi cannot throw out_of_range.
    // "Level 12" gives 12, and a label without digits gives 0.
    int level = digits.empty() ? 0 : std::stoi(digits.substr(0, 9));
    engine::Log::Info("level_failed level " + std::to_string(level) + " method " + reason);
}

void GameplayServices::SetLevelLabelSource(std::function<std::string()> source) {
    State().levelLabel = std::move(source);
}

std::string GameplayServices::SplitText(std::string_view text) {
    // std::isdigit is undefined for negative values, which a UTF-8 byte can have where char is
    // signed.
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    size_t start = 0;
    while (start < text.size() && !isDigit(text[start])) {
        ++start;
    }
    size_t end = start;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    // With no digit, start equals text.size(), which substr accepts and answers with "".
    return std::string(text.substr(start, end - start));
}

std::shared_ptr<const engine::SkeletonData> GameplayServices::Skeleton(const std::string& key) {
    return key.empty() ? nullptr : engine::SkeletonContentCache::Skeleton(key).data;
}

std::shared_ptr<const engine::AnimatorController> GameplayServices::Animator(const std::string& key) {
    return key.empty() ? nullptr : engine::SkeletonContentCache::Controller(key).data;
}
