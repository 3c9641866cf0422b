/*
 * Checks loop counts and delays before storing them, so a rejected value leaves the previous
 * setting in force.
 */
#include "engine/tween/TweenSettings.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

bool TweenSettings::SetLoops(int count, LoopType type, std::string_view where) {
    if (count == 0 || count < -1) {
        Log::Error(std::string(where) + ": loop count " + std::to_string(count) +
                   " is not valid (1 or more, or -1 for endless); loops unchanged");
        return false;
    }
    loops = count;
    loopType = type;
    return true;
}

bool TweenSettings::SetDelay(float seconds, std::string_view where) {
    // NaN needs the isfinite test, because NaN < 0 is false.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error(std::string(where) + ": delay " + std::to_string(seconds) +
                   " s is not a finite time of 0 or more; delay unchanged");
        return false;
    }
    delay = seconds;
    return true;
}

void TweenSettings::SetLink(std::weak_ptr<LifeToken> token) {
    // An empty weak_ptr also counts as expired, so this flag separates "never linked" from "object
    // gone".
    linked = true;
    link = std::move(token);
}

}  // namespace engine
