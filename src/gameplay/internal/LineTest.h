#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"

namespace engine {
class EdgeCollider;
class LineRenderer;
}  // namespace engine

// The line object made for every press: the accepted points, shown by its
// polyline renderer, and an edge collider that DrawLine fills with the raw
// finger samples. Lives until a completion hands it to a character, a
// release destroys it, or "endGame" / "noMove" remove it.
class LineTest : public engine::Component {
public:
    // The most recently created line object.
    static LineTest* S_instance();

    // Appends `point` unless it lies within pointsMinDistance of the last one.
    void AddPoint(engine::Vec2 point);
    // The renderer's last shown point.
    engine::Vec2 GetLastPoint() const;
    // Removes the line object (at the end of the frame).
    void DestroyLine();

    void IsActiveLine();     // "activeLine"
    void CheckCreateLine();  // "createLine": the collider joins physics

    engine::LineRenderer* Renderer() const { return lineRenderer.Get(); }
    engine::EdgeCollider* EdgeCollider() const { return _collider2D.Get(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::EdgeCollider> _collider2D;
    bool isWood = false;  // the latest drag update was blocked by an obstacle
    std::vector<engine::Vec2> points;
    int pointsCount = 0;
    float pointsMinDistance = 0.1f;

private:
    static engine::Ref<LineTest>& Slot();
    void StopListeningAll();
};
