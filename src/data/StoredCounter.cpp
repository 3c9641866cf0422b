#include "data/StoredCounter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "data/Constants.h"
#include "data/Helper.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

struct Range {
    std::string_view key;
    int min;
    int max;
};

// One below INT_MAX, so a counter raised by one never overflows.
constexpr int kCountMax = INT_MAX - 1;

// The mode counter reads 11 once the tenth timed level is passed, and the
// bonus counter may hold 13 between the advance and the win popup's wrap to 1.
constexpr Range kRanges[] = {
    {Helper::DATA_LEVEL, 0, Constants::TOTAL_GAME_LEVEL},
    {Helper::DATA_LEVEL_MODE, 0, Constants::TOTAL_GAME_LEVEL_MODE + 1},
    {Helper::DATA_LEVEL_BONUS, 0, Constants::TOTAL_GAME_LEVEL_BONUS + 1},
    {Helper::CURRENT_LEVEL_BONUS, 0, kCountMax},
    {Helper::ITEM_DAILY_REWARD_SUBMIT, 0, 7},
    {Helper::COUNT_TOTAL_IN_GAME, 0, 1},
    {"IndexShowChooseSkinOrToilet", 0, 1},
    {Helper::UNLOCK_SKIN_REWARD, 0, kCountMax},
    {"unlock_toilet_reward1", 0, kCountMax},
    {"unlock_toilet_reward2", 0, kCountMax},
    {Helper::UNLOCK_SKIN_SHOP, 0, Constants::TOTAL_SKIN_SHOP},
    {Helper::UNLOCK_TOILET_SHOP, 0, Constants::TOTAL_TOILET_SHOP},
    {Helper::SHOW_RATE, 0, kCountMax},
    {Helper::SHOW_UI_CHOOSE_TOILET, 0, kCountMax},
    {"LastPassedLevel", 0, Constants::TOTAL_GAME_LEVEL},
};

const Range* RangeOf(std::string_view key) {
    for (const Range& range : kRanges) {
        if (range.key == key)
            return &range;
    }
    return nullptr;
}

// Counters are read every frame by some screens: each damaged value is
// reported once per run, not once per read.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

bool FirstReport(const std::string& entry) {
    std::set<std::string>& reported = Reported();
    constexpr std::size_t kMaxReports = 256;
    if (reported.size() >= kMaxReports)
        return false;
    return reported.insert(entry).second;
}

void LogClamp(std::string_view key, const std::string& stored, const std::string& used,
              const std::string& range) {
    if (!FirstReport(std::string(key) + "=" + stored))
        return;
    engine::Log::Warning("Save: \"" + std::string(key) + "\" holds " + stored + ", outside " + range +
                         "; read as " + used);
}

}  // namespace

int StoredCounter::Read(std::string_view key, int defaultValue) {
    const int stored = engine::PlayerPrefs::GetInt(key, defaultValue);
    const Range* range = RangeOf(key);
    if (!range)
        return stored;
    const int used = std::clamp(stored, range->min, range->max);
    if (used != stored) {
        LogClamp(key, std::to_string(stored), std::to_string(used),
                 std::to_string(range->min) + ".." + std::to_string(range->max));
    }
    return used;
}

float StoredCounter::ReadProgress(std::string_view key) {
    const float stored = engine::PlayerPrefs::GetFloat(key, 0.0f);
    const float used = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 0.0f;
    // Steps of 0.2 add up to a hair over 1; only a real fault is worth a line.
    if (!std::isfinite(stored) || std::fabs(used - stored) > 1e-3f) {
        LogClamp(key, std::to_string(stored), std::to_string(used), "0..1");
    }
    return used;
}

void StoredCounter::ForgetReportsForTests() {
    Reported().clear();
}
