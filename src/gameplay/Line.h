#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "gameplay/LineType.h"

namespace engine {
class EdgeCollider;
}

// An optional second judge on a line object, working only through its own
// contacts and bus events: after the first release of the level it removes
// a Normal line that has not reached a toilet, or a Mode line that touched
// wood, checking every 0.35 s, and it completes a line whose end rests in
// a toilet trigger. Its collider keeps only the last 4 points.
class Line : public engine::Component {
public:
    static constexpr int KEPT_POINTS = 4;
    static constexpr float CHECK_INTERVAL = 0.35f;

    static Line* S_instance();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    void RemoveLine();      // "endGame", "noMove"
    void MouseUp();         // "mouseUpline"
    void ActiveLine();      // "activeLine"
    void EnableCollider();  // "createLine"

    engine::Ref<engine::EdgeCollider> _collider2D;
    int _index = 0;
    bool _isMouseUp = false;
    int _countInvoke = 1;
    float _countDown = CHECK_INTERVAL;
    bool isToilet = false;
    bool isWood = false;
    LineType lineType = LineType::Normal;

private:
    static engine::Ref<Line>& Slot();
    void Listen(bool on);
    void KeepLastPoints();
    bool Judged() const;
    bool TouchesOtherGendersToilet(const engine::GameObject& other) const;
};
