#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/internal/TweenPath.h"

namespace engine {

class Transform;

// Walks a transform's world position along straight segments through the
// waypoints, at one speed over the whole sampled length. The walk starts
// where the object stands when the tween starts; that point joins the path
// unless it already is the first waypoint.
class PathDriver final : public TweenDriver {
public:
    PathDriver(Transform& transform, std::vector<Vec2> waypoints, int samplesPerSegment);

    bool Alive() const override { return !owner_.expired(); }
    float Begin() override;
    void Apply(float progress) override;

private:
    Transform* transform_;
    std::weak_ptr<LifeToken> owner_;
    std::vector<Vec2> waypoints_;
    int samplesPerSegment_;
    TweenPath path_;
};

}  // namespace engine
