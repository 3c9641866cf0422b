#pragma once

#include <box2d/b2_world_callbacks.h>

namespace engine {

// Adapts a callable to Box2D's area query: `visit(fixture)` returns false to stop.
template <typename Visit>
class FixtureQuery : public b2QueryCallback {
public:
    explicit FixtureQuery(Visit visit) : visit_(visit) {}
    bool ReportFixture(b2Fixture* fixture) override { return visit_(fixture); }

private:
    Visit visit_;
};

}  // namespace engine
