/*
 * Ties one drawn line to the game's events. Awake puts the object in a static slot shared by all
 * lines, looks up its collider and renderer, and subscribes to four events that end the line,
 * switch on its collision or mark the character as connected. AddPoint grows the point list and
 * the renderer together. Subscriptions are dropped on disable and again on destroy.
 */
#include "gameplay/internal/LineTest.h"

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "gameplay/Character.h"
#include "level/GameManager.h"
#include "services/devices/VibrateUtil.h"

engine::Ref<LineTest>& LineTest::Slot() {
    static engine::Ref<LineTest> instance;
    return instance;
}

LineTest* LineTest::S_instance() {
    return Slot().Get();
}

void LineTest::Awake() {
    Slot().Reset(this);
    _collider2D.Reset(Object().GetComponent<engine::EdgeCollider>());
    // Collision stays off while the line is being drawn, until CheckCreateLine enables it.
    if (_collider2D) {
        _collider2D->SetEnabled(false);
    }
    lineRenderer.Reset(Object().GetComponent<engine::LineRenderer>());
    EventManager::StartListening(EventConstants::END_GAME, EventCallback(this, &LineTest::DestroyLine));
    EventManager::StartListening(EventConstants::NO_MOVE, EventCallback(this, &LineTest::DestroyLine));
    EventManager::StartListening(EventConstants::ACTIVE_LINE, EventCallback(this, &LineTest::IsActiveLine));
    EventManager::StartListening(EventConstants::CREATE_LINE,
                                 EventCallback(this, &LineTest::CheckCreateLine));
}

void LineTest::OnDisable() {
    isWood = false;
    StopListeningAll();
}

void LineTest::OnDestroy() {
    StopListeningAll();
    // The manager or its character may already be gone here, so both are checked before undoing
    // the connection that IsActiveLine set.
    if (GameManager* manager = GameManager::Instance(); manager && manager->character) {
        manager->character->isConnected = false;
    }
    isWood = false;
}

void LineTest::StopListeningAll() {
    // These pairs mirror the ones in Awake. An event added there needs its removal here, or its
    // callback would still point at a destroyed object.
    EventManager::StopListening(EventConstants::END_GAME, EventCallback(this, &LineTest::DestroyLine));
    EventManager::StopListening(EventConstants::NO_MOVE, EventCallback(this, &LineTest::DestroyLine));
    EventManager::StopListening(EventConstants::ACTIVE_LINE, EventCallback(this, &LineTest::IsActiveLine));
    EventManager::StopListening(EventConstants::CREATE_LINE, EventCallback(this, &LineTest::CheckCreateLine));
}

void LineTest::AddPoint(engine::Vec2 point) {
    // The first point skips the distance test, since there is no last point to read. With a
    // minimum of 0.1 and the last point at (0, 0), (0.05, 0) is dropped and (0.2, 0) is kept.
    if (pointsCount >= 1 && engine::Vec2::Distance(point, GetLastPoint()) < pointsMinDistance) {
        return;
    }
    points.push_back(point);
    ++pointsCount;
    if (lineRenderer) {
        // The count is raised first so that the new last index exists when its position is set.
        lineRenderer->SetPositionCount(pointsCount);
        lineRenderer->SetPosition(pointsCount - 1, point);
    }
}

engine::Vec2 LineTest::GetLastPoint() const {
    return lineRenderer ? lineRenderer->GetPosition(pointsCount - 1) : engine::Vec2{};
}

void LineTest::DestroyLine() {
    GetWorld().Destroy(Object());
}

void LineTest::IsActiveLine() {
    VibrateUtil::VibrateSoft();
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->character) {
        return;
    }
    manager->character->isConnected = true;
    if (manager->character->lockObj) {
        manager->character->lockObj->SetActive(true);
    }
}

void LineTest::CheckCreateLine() {
    if (_collider2D) {
        _collider2D->SetEnabled(true);
    }
}
