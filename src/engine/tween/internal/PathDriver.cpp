/*
 * Builds the path only when the tween begins: Begin turns the stored waypoints into a sampled
 * TweenPath, and Apply then places the transform on it, so Begin must run before Apply.
 */
#include "engine/tween/internal/PathDriver.h"

#include <utility>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {
namespace {

// Closer than this, the start position is taken to be the first waypoint.
constexpr float kSamePoint = 1e-5f;

}  // namespace

PathDriver::PathDriver(Transform& transform, std::vector<Vec2> waypoints, int samplesPerSegment)
    : transform_(&transform),
      owner_(transform.Owner().LifeTokenOf()),
      waypoints_(std::move(waypoints)),
      samplesPerSegment_(samplesPerSegment) {}

float PathDriver::Begin() {
    const Vec2 from = transform_->Position();
    if (waypoints_.empty() || Vec2::Distance(from, waypoints_.front()) > kSamePoint) {
        waypoints_.insert(waypoints_.begin(), from);
    }
    path_ = TweenPath(waypoints_, samplesPerSegment_);
    // The samples now hold the route. Begin works once: a second call would find only the current
    // position and return length 0.
    waypoints_.clear();
    waypoints_.shrink_to_fit();
    return path_.Length();
}

void PathDriver::Apply(float progress) {
    transform_->SetPosition(path_.PointAt(progress));
}

}  // namespace engine
