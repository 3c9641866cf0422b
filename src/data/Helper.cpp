/*
 * Cuts the first run of digits out of a text, and rolls gold rewards from one generator kept
 * across calls.
 */
#include "data/Helper.h"

#include "engine/platform/Random.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string Helper::SplitText(std::string_view txt) {
    std::size_t begin = 0;
    while (begin < txt.size() && !IsDigit(txt[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    while (end < txt.size() && IsDigit(txt[end])) {
        ++end;
    }
    // Without a digit `begin` equals the size, where substr still gives an empty string.
    return std::string(txt.substr(begin, end - begin));
}

int Helper::GetRandomGoldReward() {
    static engine::Random random;
    return random.Range(100, 250);
}
