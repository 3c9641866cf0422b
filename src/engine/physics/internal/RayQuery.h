#pragma once

#include <box2d/b2_world_callbacks.h>

namespace engine {

// Adapts a callable to Box2D's ray cast: `visit(fixture, point, normal,
// fraction)` returns -1 to skip the fixture, or the fraction to clip to.
template <typename Visit>
class RayQuery : public b2RayCastCallback {
public:
    explicit RayQuery(Visit visit) : visit_(visit) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return visit_(fixture, point, normal, fraction);
    }

private:
    Visit visit_;
};

}  // namespace engine
