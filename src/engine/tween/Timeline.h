#pragma once

#include "engine/tween/LoopType.h"

namespace engine {

// The loop arithmetic shared by tweens and sequences: one loop of `duration`
// seconds played `loops` times (-1: endless), restarting or yoyoing.
class Timeline {
public:
    // Where a tween or sequence is within its loops.
    struct Point {
        int loop = 0;           // index of the loop being played
        double local = 0.0;     // seconds into that loop, counted forwards
        bool backward = false;  // a yoyo loop playing back
        bool finished = false;  // every loop played (never for endless loops)
    };

    // Ends closer than this are taken as reached, so a 2 s tween advanced by
    // 120 frames of 1/60 s ends on frame 120 whatever the rounding.
    static constexpr double kEpsilon = 1e-5;

    Timeline(double duration, int loops, LoopType type) : duration_(duration), loops_(loops), type_(type) {}

    // The point `played` seconds after the first loop began (the delay is the caller's).
    Point At(double played) const;
    // Where the last loop ends: the end, or the start after an even number of yoyo loops.
    Point End() const;
    bool Backward(int loop) const { return type_ == LoopType::Yoyo && loop % 2 == 1; }
    // Seconds of all loops together, delay excluded; -1 when endless.
    double Span() const { return loops_ < 0 ? -1.0 : duration_ * loops_; }

private:
    double duration_;
    int loops_;
    LoopType type_;
};

}  // namespace engine
