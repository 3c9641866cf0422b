/*
 * Turns seconds played into a loop index, a time within that loop and a direction, with End
 * supplying the finished point.
 */
#include "engine/tween/Timeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

Timeline::Point Timeline::At(double played) const {
    if (duration_ <= kEpsilon) {
        // An instant loop sits at its end; endless ones stay there forever.
        if (loops_ < 0) {
            return {0, duration_, false, false};
        }
        return End();
    }
    if (loops_ >= 0 && played + kEpsilon >= duration_ * loops_) {
        return End();
    }
    // With 2 s loops, 1.999995 s already counts as loop 1; local is then slightly negative, hence
    // the clamp.
    const int loop = static_cast<int>(std::floor((played + kEpsilon) / duration_));
    const double local = std::clamp(played - loop * duration_, 0.0, duration_);
    return {loop, local, Backward(loop), false};
}

Timeline::Point Timeline::End() const {
    const int last = std::max(loops_, 1) - 1;
    return {last, duration_, Backward(last), true};
}

}  // namespace engine
