/*
 * Decides the fate of a drawn line from what its edge collider touches. Awake fills the shared
 * slot and subscribes to the game events; CREATE_LINE then turns the collider on and MOUSE_UP_LINE
 * marks the release. The trigger callbacks record wood and toilet contacts in flags, and
 * FixedUpdate reads those flags at intervals through Judged to remove a failed line. A good toilet
 * contact emits the events that connect the character and start the move.
 */
#include "gameplay/Line.h"

#include <vector>

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "gameplay/Character.h"
#include "gameplay/GameplayServices.h"
#include "gameplay/LevelContract.h"
#include "gameplay/Toilet.h"
#include "level/GameManager.h"
#include "services/devices/VibrateUtil.h"

namespace {
// Compared with the whole object name, so the "(Clone)" suffix must be there for a line to match.
constexpr std::string_view kLineMenName = "LineMen(Clone)";
constexpr std::string_view kLineGirlName = "LineGirl(Clone)";
}  // namespace

engine::Ref<Line>& Line::Slot() {
    static engine::Ref<Line> instance;
    return instance;
}

Line* Line::S_instance() {
    return Slot().Get();
}

// The newest line takes the slot over from an earlier one. The collider stays off until
// CREATE_LINE arrives, so no contact is judged before that.
void Line::Awake() {
    Slot().Reset(this);
    _collider2D.Reset(Object().GetComponent<engine::EdgeCollider>());
    if (_collider2D) {
        _collider2D->SetEnabled(false);
    }
    Listen(true);
}

void Line::OnDisable() {
    isWood = false;
    Listen(false);
}

void Line::OnDestroy() {
    Listen(false);
    if (GameManager* manager = GameManager::Instance(); manager && manager->character) {
        manager->character->isConnected = false;
    }
    isWood = false;
    _isMouseUp = false;
}

// Subscribing and unsubscribing share this one list, so an event added here is also removed in
// OnDisable and OnDestroy.
void Line::Listen(bool on) {
    auto apply = [on](std::string_view name, const EventCallback& callback) {
        on ? EventManager::StartListening(name, callback) : EventManager::StopListening(name, callback);
    };
    apply(EventConstants::END_GAME, EventCallback(this, &Line::RemoveLine));
    apply(EventConstants::NO_MOVE, EventCallback(this, &Line::RemoveLine));
    apply(EventConstants::MOUSE_UP_LINE, EventCallback(this, &Line::MouseUp));
    apply(EventConstants::ACTIVE_LINE, EventCallback(this, &Line::ActiveLine));
    apply(EventConstants::CREATE_LINE, EventCallback(this, &Line::EnableCollider));
}

void Line::RemoveLine() {
    GetWorld().Destroy(Object());
}

void Line::MouseUp() {
    _isMouseUp = true;
}

// Sets isToilet before the manager is looked up, so a Normal line that reached its toilet is kept
// even when there is no manager or character.
void Line::ActiveLine() {
    isToilet = true;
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

void Line::EnableCollider() {
    if (_collider2D) {
        _collider2D->SetEnabled(true);
    }
}

// Points are trimmed on each physics step, but the line is judged only once per CHECK_INTERVAL.
void Line::FixedUpdate() {
    KeepLastPoints();
    _countDown -= GetWorld().Time().FixedDeltaTime();
    if (_countDown > 0) {
        return;
    }
    _countDown = CHECK_INTERVAL;
    if (Judged()) {
        RemoveLine();
    }
}

void Line::KeepLastPoints() {
    if (!_collider2D) {
        return;
    }
    int count = _collider2D->PointCount();
    // The number of oldest points to drop: with KEPT_POINTS + 2 points it is 2, and the newest
    // KEPT_POINTS remain. Zero or less means nothing to trim.
    _index = count - KEPT_POINTS;
    if (_index > 0 && _index <= count) {
        const std::vector<engine::Vec2>& all = _collider2D->Points();
        _collider2D->SetPoints(std::vector<engine::Vec2>(all.begin() + _index, all.end()));
    }
}

// Nothing is judged before the release. After it a Normal line fails if it reached no toilet, and
// other types fail only on isWood.
bool Line::Judged() const {
    if (!_isMouseUp) {
        return false;
    }
    return lineType == LineType::Normal ? !isToilet : isWood;
}

// Wood counts even while the line is being drawn; the other gender's toilet counts only after the
// release.
void Line::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().CompareTag(LevelContract::TAG_WOOD)) {
        isWood = true;
    } else if (_isMouseUp && TouchesOtherGendersToilet(other.Object())) {
        isWood = true;
    }
}

bool Line::TouchesOtherGendersToilet(const engine::GameObject& other) const {
    const std::string& name = other.Name();
    const std::string& mine = Object().Name();
    bool menToilet = name == LevelContract::NAME_TOILET_MEN || name == LevelContract::NAME_TOILET_MEN2;
    bool girlToilet = name == LevelContract::NAME_TOILET_GIRL || name == LevelContract::NAME_TOILET_GIRL2;
    return (menToilet && mine == kLineGirlName) || (girlToilet && mine == kLineMenName);
}

// The order matters: wood is handled before the release test, so it marks the line while drawing,
// whereas traps and toilets count only afterwards.
void Line::OnTriggerStay(engine::Collider& other) {
    const engine::GameObject& object = other.Object();
    if (object.CompareTag(LevelContract::TAG_WOOD)) {
        isWood = true;
        EventManager::EmitEvent(EventConstants::CHECK_COLLISION_WOOD);
        return;
    }
    if (!_isMouseUp) {
        return;
    }
    if (object.CompareTag(LevelContract::TAG_TRAP)) {
        RemoveLine();
        return;
    }
    // A line marked by wood or by the wrong toilet gets no connection, so a Normal line without an
    // earlier toilet contact is then removed by Judged.
    if (!object.CompareTag(LevelContract::TAG_TOILET) || isWood) {
        return;
    }
    GameplayServices::PlaySound(GameSound::Ding);
    // Looks up through the parents, because the tagged trigger may sit on a child of the Toilet.
    if (Toilet* toilet = object.GetComponentInParent<Toilet>()) {
        toilet->isConnected = true;
    }
    // The first two repeat on every step of the contact; "movePlayer" goes once per line.
    EventManager::EmitEvent(EventConstants::ACTIVE_LINE);
    EventManager::EmitEvent(EventConstants::CHECK_MOUSE_UP);
    // Set to 0 after the first emit, so later steps of the same contact skip it.
    if (_countInvoke == 1) {
        EventManager::EmitEvent(EventConstants::MOVE_PLAYER);
        _countInvoke = 0;
    }
}
