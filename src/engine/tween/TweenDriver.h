#pragma once

namespace engine {

// What a tween changes. The system calls Begin once, when the tween starts
// (after its delay), then Apply with the eased progress every frame it moves.
// Neither is called once Alive() is false.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;

    // False once the animated object is gone; the tween then ends without completing.
    virtual bool Alive() const { return true; }
    // Reads the start value; returns the distance to travel (world units,
    // degrees, or value units) for speed-based tweens.
    virtual float Begin() = 0;
    // 0 = start value, 1 = end value; Back and Elastic eases go beyond.
    virtual void Apply(float progress) = 0;
};

}  // namespace engine
