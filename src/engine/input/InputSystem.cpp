/*
 * Turns raw pointer and key samples into per-frame state and component hooks, in two phases. Push
 * calls queue samples in pending_; FrameStart moves them to frame_ and folds them into pointer_,
 * which then shows the end of the frame. DeliverInput replays the same samples one by one,
 * rewinding pointer_ for each, and routes them to the interceptor or to the object picked by the
 * press. FrameStart has to run first, as it fills frame_ and records the held state the replay
 * starts from.
 */
#include "engine/input/InputSystem.h"

#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/World.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {}

// ---------------------------------------------------------------- samples

void InputSystem::PushPointerDown(Vec2 screenPosition) {
    if (heldPushed_) {
        PushPointerUp();  // a lost release (focus change): close the old press first
    }
    pending_.push_back({SampleKind::Down, screenPosition});
    lastPushed_ = screenPosition;
    heldPushed_ = true;
}

void InputSystem::PushPointerMove(Vec2 screenPosition) {
    pending_.push_back({SampleKind::Move, screenPosition});
    lastPushed_ = screenPosition;
}

void InputSystem::PushPointerUp(Vec2 screenPosition) {
    if (!heldPushed_) {
        return;  // a release without a press (it began outside the window)
    }
    pending_.push_back({SampleKind::Up, screenPosition});
    lastPushed_ = screenPosition;
    heldPushed_ = false;
}

// Uses the last pushed position, not the last one a frame has processed, so a release pushed right
// after a move lands where that move ended.
void InputSystem::PushPointerUp() {
    PushPointerUp(lastPushed_);
}

void InputSystem::PushBackPressed() {
    backPending_ = true;
    anyKeyPending_ = true;
}

void InputSystem::PushKeyPressed() {
    anyKeyPending_ = true;
}

// ---------------------------------------------------------------- mapping

void InputSystem::SetScreenMapping(Mapping toWorld, Mapping toScreen) {
    toWorld_ = std::move(toWorld);
    toScreen_ = std::move(toScreen);
}

Vec2 InputSystem::ScreenToWorld(Vec2 screen) const {
    return toWorld_ ? toWorld_(screen) : screen;
}
Vec2 InputSystem::WorldToScreen(Vec2 world) const {
    return toScreen_ ? toScreen_(world) : world;
}

// ---------------------------------------------------------------- frame

void InputSystem::FrameStart() {
    frame_ = std::move(pending_);
    // A vector that was moved from is not promised to be empty after an assignment, so this makes
    // sure no sample is taken twice.
    pending_.clear();
    // Must be read before Apply changes held. The replay starts from it, so a Move that opens the
    // frame is a drag only if the press came in an earlier frame.
    heldBeforeFrame_ = pointer_.held;
    pointer_.pressedThisFrame = false;
    pointer_.releasedThisFrame = false;
    for (const Sample& s : frame_) Apply(s);
    // The camera may have moved even if the finger did not.
    pointer_.worldPosition = ScreenToWorld(pointer_.screenPosition);
    // Reading and clearing in one step makes a key count for one frame, however often it was
    // pushed before it.
    anyKey_ = std::exchange(anyKeyPending_, false);
    back_ = std::exchange(backPending_, false);
}

// Sets the frame flags but does not clear them, so a tap pushed as Down and Up within one frame
// ends with both flags true and held false.
void InputSystem::Apply(const Sample& sample) {
    pointer_.screenPosition = sample.screen;
    if (sample.kind == SampleKind::Down) {
        pointer_.held = true;
        pointer_.pressedThisFrame = true;
    } else if (sample.kind == SampleKind::Up) {
        pointer_.held = false;
        pointer_.releasedThisFrame = true;
    }
}

// Each sample is routed with the pointer state as it stood at that sample, so
// a hook that reads Pointer() sees where the press went down and every point
// a quick flick passed through; the frame's final state comes back after.
void InputSystem::DeliverInput() {
    // Leaves frame_ empty, so calling this again before the next FrameStart routes no sample
    // twice.
    auto samples = std::move(frame_);
    frame_.clear();
    const PointerState final = pointer_;
    bool dragged = false;
    pointer_.held = heldBeforeFrame_;
    for (const Sample& s : samples) {
        pointer_.screenPosition = s.screen;
        pointer_.worldPosition = ScreenToWorld(s.screen);
        // Down, Move, Up in one frame gives true, true, false here, so the Move still counts as a
        // drag although the final state is not held.
        pointer_.held = s.kind == SampleKind::Down || (s.kind == SampleKind::Move && pointer_.held);
        dragged |= Route(s);
    }
    pointer_ = final;
    if (!dragged && pointer_.held && !pointer_.pressedThisFrame && !pointer_.releasedThisFrame) {
        Drag(pointer_.screenPosition);
    }
}

bool InputSystem::Route(const Sample& sample) {
    if (sample.kind == SampleKind::Move) {
        return pointer_.held && Drag(sample.screen);
    }
    if (sample.kind == SampleKind::Down) {
        // Decided once per press and kept until the release, so the interceptor is not asked again
        // during the gesture.
        intercepted_ = interceptor_ && interceptor_->InterceptPress(sample.screen);
        if (intercepted_) {
            pressed_.Reset();
            return false;
        }
        pressed_.Reset(Pick(ScreenToWorld(sample.screen)));
        if (GameObject* target = pressed_.Get())
            Send(*target, &Component::OnPointerDown, sample.screen);
    } else if (sample.kind == SampleKind::Up) {
        // Cleared even if the interceptor was removed since the press, so the release of a taken
        // press does not fall through to the world.
        if (std::exchange(intercepted_, false)) {
            if (interceptor_)
                interceptor_->InterceptedRelease(sample.screen);
            return false;
        }
        GameObject* target = pressed_.Get();
        // Reset before the hooks run, so PressedObject() is already null inside OnPointerUp; the
        // target has to be read first.
        pressed_.Reset();
        if (target)
            Send(*target, &Component::OnPointerUp, sample.screen);
    }
    return false;
}

bool InputSystem::Drag(Vec2 screen) {
    if (intercepted_) {
        if (interceptor_)
            interceptor_->InterceptedDrag(screen);
        // Counts as delivered even with no interceptor left, which keeps the press away from the
        // world.
        return true;
    }
    if (GameObject* target = pressed_.Get()) {
        Send(*target, &Component::OnPointerDrag, screen);
        return true;
    }
    return false;
}

GameObject* InputSystem::Pick(Vec2 worldPosition) const {
    auto* physics = world_.GetSystem<PhysicsSystem>();
    if (!physics) {
        return nullptr;
    }
    std::vector<Collider*> under = physics->OverlapPointAll(worldPosition, pickMask_);
    // Taking the last one relies on the query listing colliders from oldest to newest.
    return under.empty() ? nullptr : &under.back()->Object();
}

void InputSystem::Send(GameObject& target, void (Component::*hook)(const PointerEvent&), Vec2 screen) {
    // Built once, so every component gets the same positions even if a hook changes the screen
    // mapping.
    PointerEvent event{ScreenToWorld(screen), screen};
    Ref<GameObject> alive(&target);
    for (Component* c : target.GetComponents<Component>()) {
        // An earlier hook may have destroyed the object or switched this one off.
        if (alive && !target.IsDestroyRequested() && c->IsActiveAndEnabled()) {
            (c->*hook)(event);
        }
    }
}

}  // namespace engine
