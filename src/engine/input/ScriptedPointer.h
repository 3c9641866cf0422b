#pragma once

#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {

class InputSystem;
class World;

// Finger gestures for tests and tools, aimed in world units and fed through
// the world's InputSystem exactly as the window feeds it. Every call runs
// the frames it describes (1/60 s each, unless told otherwise).
//     ScriptedPointer finger(world);
//     finger.Press(men);  finger.MoveThrough({a, b, toilet});  finger.Release();
class ScriptedPointer {
public:
    explicit ScriptedPointer(World& world, float frameTime = 1.0f / 60.0f);

    // Puts the finger down and runs one frame.
    void Press(Vec2 worldPosition);
    // Moves to each point in turn, running `framesPerPoint` frames at each.
    void MoveThrough(const std::vector<Vec2>& worldPoints, int framesPerPoint = 1);
    // Keeps the finger still for `frames` frames.
    void Hold(int frames);
    // Lifts the finger where it is and runs one frame.
    void Release();
    // Press, move through the points, release.
    void Drag(Vec2 from, const std::vector<Vec2>& through, int framesPerPoint = 1);

private:
    bool Ready() const;

    World& world_;
    InputSystem* input_;
    float frameTime_;
};

}  // namespace engine
