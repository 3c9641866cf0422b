/*
 * Plays finger gestures by pushing samples into the world's InputSystem and running frames so that
 * they are routed. Each gesture step pushes first and ticks after, because a sample takes effect
 * only when the next frame starts.
 */
#include "engine/input/ScriptedPointer.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine {

// The InputSystem is looked up only here, so it must be in the world before the ScriptedPointer is
// made.
ScriptedPointer::ScriptedPointer(World& world, float frameTime)
    : world_(world), input_(world.GetSystem<InputSystem>()), frameTime_(frameTime) {}

bool ScriptedPointer::Ready() const {
    if (!input_) {
        Log::Error("ScriptedPointer: the world has no InputSystem; the gesture is not played");
    }
    return input_ != nullptr;
}

void ScriptedPointer::Press(Vec2 worldPosition) {
    if (!Ready())
        return;
    input_->PushPointerDown(input_->WorldToScreen(worldPosition));
    world_.Tick(frameTime_);
}

void ScriptedPointer::MoveThrough(const std::vector<Vec2>& worldPoints, int framesPerPoint) {
    if (!Ready())
        return;
    for (Vec2 p : worldPoints) {
        input_->PushPointerMove(input_->WorldToScreen(p));
        // A count below 1 still runs one frame, so each point gets a frame of its own.
        world_.RunFrames(framesPerPoint < 1 ? 1 : framesPerPoint, frameTime_);
    }
}

void ScriptedPointer::Hold(int frames) {
    if (!Ready())
        return;
    world_.RunFrames(frames, frameTime_);
}

void ScriptedPointer::Release() {
    if (!Ready())
        return;
    input_->PushPointerUp();
    world_.Tick(frameTime_);
}

void ScriptedPointer::Drag(Vec2 from, const std::vector<Vec2>& through, int framesPerPoint) {
    Press(from);
    MoveThrough(through, framesPerPoint);
    Release();
}

}  // namespace engine
