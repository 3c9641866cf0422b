/*
 * Runs one stroke from press to release. CreateLine builds the line object and remembers the
 * pressed character; each UpdateLine then tries, in this order, to complete the line on a toilet,
 * to block the segment or to add the finger's position. Completion goes through OnMouseActive,
 * which gives the route to the character and empties _currentLine. That reference therefore tells
 * whether a stroke is open: the drag and release handlers do nothing without it. Separately,
 * Update watches for the pointer going up in order to hide the red segment.
 */
#include "gameplay/internal/DrawLine.h"

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "gameplay/Character.h"
#include "gameplay/Toilet.h"
#include "gameplay/internal/CharacterPressArea.h"
#include "gameplay/internal/GameplayServices.h"
#include "gameplay/internal/LevelContract.h"
#include "gameplay/internal/LineTest.h"

namespace {
// Finger samples closer than this to the previous one are not kept.
constexpr float kSampleDistance = 0.1f;
// A completed line ends this far above the toilet's position, inside its trigger.
constexpr float kToiletRaise = 0.4f;
// The first segments of a line are never blocked: the test starts once the
// line shows this many points.
constexpr int kFirstBlockablePointCount = 3;
constexpr float kCreateLineDelay = 1.0f;
constexpr const char* kLineFalseName = "LineFalse";

std::uint32_t MaskOf(std::string_view layer) {
    return engine::Layers::Mask({layer});
}
}  // namespace

void DrawLine::Awake() {
    raycastDetector = RaycastDetector(&GetWorld());
    for (const std::string& name : cantDrawOverLayer) {
        int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) {
            engine::Log::Error("DrawLine on \"" + Object().Name() +
                               "\": cantDrawOverLayer names the unknown layer \"" + name +
                               "\"; it blocks nothing");
            continue;
        }
        // Each known layer adds one bit: layer 3 adds 1u << 3 = 8, and layers 3 and 5 together
        // give 8 | 32 = 40.
        obstacleMask_ |= 1u << layer;
    }
}

void DrawLine::OnEnable() {
    engine::GameObject* lineFalse = GetWorld().Find(kLineFalseName);
    _lineFalse.Reset(lineFalse ? lineFalse->GetComponent<engine::LineRenderer>() : nullptr);
    if (!_lineFalse) {
        engine::Log::Warning(
            "DrawLine on \"" + Object().Name() +
            "\": no object \"LineFalse\" with a line renderer; blocked segments are not shown");
    }
    EventManager::StartListening(EventConstants::MOUSE_UP_LINE, EventCallback(this, &DrawLine::CheckMouseUp));
}

void DrawLine::OnDisable() {
    EventManager::StopListening(EventConstants::MOUSE_UP_LINE, EventCallback(this, &DrawLine::CheckMouseUp));
    // Nothing else in this class lowers this flag, so once raised it lasts from stroke to stroke
    // while the component stays enabled.
    _isMouseUp = false;
}

void DrawLine::Update() {
    if (PointerReleasedThisFrame()) {
        EndDraw();
    }
}

void DrawLine::CheckMouseUp() {
    _isMouseUp = true;
}

// ---- pointer ------------------------------------------------------------------

engine::Vec2 DrawLine::PointerWorld() const {
    auto* input = GetWorld().GetSystem<engine::InputSystem>();
    return input ? input->ScreenToWorld(input->Pointer().screenPosition) : engine::Vec2{};
}

bool DrawLine::PointerHeld() const {
    auto* input = GetWorld().GetSystem<engine::InputSystem>();
    return input && input->Pointer().held;
}

bool DrawLine::PointerReleasedThisFrame() const {
    auto* input = GetWorld().GetSystem<engine::InputSystem>();
    return input && input->Pointer().releasedThisFrame;
}

Toilet* DrawLine::ToiletUnderFinger() const {
    // The collider may sit on a child of the toilet, hence the search through the parents. Null
    // means no hit, or a hit with no Toilet above it.
    ContactInfo contact = raycastDetector.RayCastCross(MaskOf(LevelContract::LAYER_TOILET));
    return contact.contacted ? contact.collider->Object().GetComponentInParent<Toilet>() : nullptr;
}

// ---- press ----------------------------------------------------------------------

void DrawLine::CreateLine(engine::Vec2 position) {
    // A press that finds no Character leaves the character, route and type of the previous press
    // in place.
    TakePressedCharacter();
    auto prefab = linePrefab.Get();
    if (!prefab) {
        engine::Log::Error("DrawLine on \"" + Object().Name() + "\": the line template \"" +
                           linePrefab.Key() + "\" cannot be used; no line is drawn");
        return;
    }
    engine::GameObject& line = prefab->Instantiate(GetWorld(), engine::Vec2{});
    _currentLine.Reset(line.GetComponent<LineTest>());
    _lineRenderer.Reset(line.GetComponent<engine::LineRenderer>());
    _edgeCollider2D.Reset(line.GetComponent<engine::EdgeCollider>());
    if (!_currentLine || !_lineRenderer || !_edgeCollider2D) {
        engine::Log::Error("DrawLine on \"" + Object().Name() + "\": the line template \"" +
                           linePrefab.Key() +
                           "\" needs a LineTest, a LineRenderer and an EdgeCollider; no line is drawn");
        GetWorld().Destroy(line);
        // With the reference emptied, UpdateLine and OnMouseUpHandler treat the press as having no
        // stroke.
        _currentLine.Reset();
        return;
    }
    // An edge needs two points and the list starts with one, so the collider stays off until
    // GrowLine adds the second.
    _edgeCollider2D->SetEnabled(false);
    if (_lineFalse) {
        // SetLineFalse writes positions 0 and 1, so both must exist.
        _lineFalse->SetPositionCount(2);
    }
    // Until the first sample is kept the line shows the character's position.
    _lineRenderer->SetPositionCount(1);
    _lineRenderer->SetPosition(0, position);
    _fingerPositions.clear();
    // Seeds the list with the press point. GrowLine measures from back(), which must not be called
    // on an empty vector.
    _fingerPositions.push_back(PointerWorld());
    _edgeCollider2D->SetPoints(_fingerPositions);
}

void DrawLine::TakePressedCharacter() {
    ContactInfo contact = raycastDetector.RayCastCross(
        engine::Layers::Mask({LevelContract::LAYER_PLAYER, CharacterPressArea::kLayer}));
    if (!contact.contacted) {
        return;
    }
    if (Character* pressed = contact.collider->Object().GetComponentInParent<Character>()) {
        currentRoute = pressed->genderType;
        currentCharacterType = pressed->characterType;
        character.Reset(pressed);
    }
}

// ---- drag -----------------------------------------------------------------------

void DrawLine::UpdateLine() {
    if (!PointerHeld() || !_lineRenderer || !_currentLine) {
        return;
    }
    engine::Vec2 point = PointerWorld();
    // The short circuit matters: a completed line has emptied _currentLine, which
    // BlockedByObstacle and GrowLine dereference.
    if (TryCompleteOnToilet() || BlockedByObstacle(point)) {
        return;
    }
    GrowLine(point);
}

// The toilet test comes first and reads the flag of the previous update, so
// a matching free toilet completes the line even across an obstacle.
bool DrawLine::TryCompleteOnToilet() {
    Toilet* toilet = ToiletUnderFinger();
    if (!toilet || toilet->isConnected || !toilet->Accepts(currentRoute) || _currentLine->isWood) {
        return false;
    }
    // KeepsLineAtRelease reads this flag and clears it.
    isAddPoint = true;
    EventManager::EmitEvent(EventConstants::ADD_POINT_LINE);
    // A toilet at (2, 1) gives an end point of (2, 1.4).
    engine::Vec2 top = toilet->GetTransform().Position() + engine::Vec2{0.0f, kToiletRaise};
    // The end point must go in before OnMouseActive, which lets go of _currentLine.
    _currentLine->AddPoint(top);
    GameplayServices::PlaySound(GameSound::Ding);
    OnMouseActive();
    return true;
}

bool DrawLine::BlockedByObstacle(engine::Vec2 point) {
    // With 1 or 2 points shown the segment passes untested; from 3 points on it is checked.
    if (_lineRenderer->PositionCount() < kFirstBlockablePointCount) {
        return false;
    }
    auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
    // The test runs from the last point of the line to the finger. A blocked finger position is
    // not added, so the next update tests from the same point, and drawing resumes once the finger
    // has a clear straight path from there.
    engine::Vec2 last = _currentLine->GetLastPoint();
    if (!physics || !physics->Linecast(last, point, obstacleMask_)) {
        return false;
    }
    if (_lineFalse) {
        _lineFalse->SetEnabled(true);
    }
    SetLineFalse(last, point);
    // Keeps TryCompleteOnToilet from succeeding until an unblocked update has cleared the flag in
    // GrowLine.
    _currentLine->isWood = true;
    if (characterType == CharacterType::Mode) {
        EventManager::EmitEvent(EventConstants::CHECK_COLLISION_WOOD);
    }
    return true;
}

void DrawLine::GrowLine(engine::Vec2 point) {
    // The distance is taken from the last kept point, so slow movement adds up: with a point kept
    // at x = 0, a sample at 0.06 is dropped and one at 0.12 is kept.
    if (engine::Vec2::Distance(point, _fingerPositions.back()) > kSampleDistance) {
        _fingerPositions.push_back(point);
        _edgeCollider2D->SetPoints(_fingerPositions);
        _edgeCollider2D->SetEnabled(true);
        _currentLine->AddPoint(point);
    }
    // Queued on every unblocked update, kept point or not; each arrives on its own.
    EventManager::EmitEvent(EventConstants::CREATE_LINE, kCreateLineDelay);
    // Puts both ends at the origin, which leaves the red segment without length; the renderer
    // itself stays enabled until EndDraw.
    SetLineFalse({}, {});
    _currentLine->isWood = false;
    if (characterType == CharacterType::Mode) {
        EventManager::EmitEvent(EventConstants::CHECK_COLLISION_EXIT_WOOD);
    }
}

void DrawLine::SetLineFalse(engine::Vec2 from, engine::Vec2 to) {
    if (_lineFalse) {
        _lineFalse->SetPosition(0, from);
        _lineFalse->SetPosition(1, to);
    }
}

// ---- completion -----------------------------------------------------------------

void DrawLine::OnMouseActive() {
    // Probes the toilet again rather than taking it from the caller. If either the toilet or the
    // character is missing, nothing is handed over and the stroke stays open.
    Toilet* toilet = ToiletUnderFinger();
    if (!toilet || !character) {
        return;
    }
    // The route is stored before the first event goes out, and the line and the toilet's state
    // before MOVE_PLAYER, so its listeners find them filled in.
    character->positions = _lineRenderer->Positions();
    // CheckMouseUp listens to this event too, so a handover also raises _isMouseUp.
    EventManager::EmitEvent(EventConstants::MOUSE_UP_LINE);
    character->line.Reset(&_currentLine->Object());
    toilet->isConnected = true;
    EventManager::EmitEvent(EventConstants::ACTIVE_LINE);
    EventManager::EmitEvent(EventConstants::CHECK_MOUSE_UP);
    EventManager::EmitEvent(EventConstants::MOVE_PLAYER);
    character->isDraw = true;
    // Closes the stroke, so the coming release neither destroys the line nor emits STROKE_FAILED.
    _currentLine.Reset();
}

// ---- release --------------------------------------------------------------------

void DrawLine::OnMouseUpHandler() {
    Toilet* toilet = ToiletUnderFinger();
    if (!_currentLine) {
        return;
    }
    // A Mode character leaves here, so its release never reaches the keep-or-destroy decision or
    // STROKE_FAILED.
    if (character && character->characterType == CharacterType::Mode) {
        HandModeLeg();
        return;
    }
    if (!KeepsLineAtRelease(toilet)) {
        _currentLine->DestroyLine();
    }
    // A completed line was handed over while drawing; whatever is left here,
    // kept on screen or not, is a try that failed.
    EventManager::EmitEvent(EventConstants::STROKE_FAILED);
}

// Wherever the finger is, a Mode character walks what was drawn.
void DrawLine::HandModeLeg() {
    // Unlike OnMouseActive, this marks no toilet as connected and leaves _currentLine set.
    character->positions = _lineRenderer->Positions();
    EventManager::EmitEvent(EventConstants::MOUSE_UP_LINE);
    character->line.Reset(&_currentLine->Object());
    character->isDraw = true;
    EventManager::EmitEvent(EventConstants::CHECK_COLLISION_EXIT_WOOD);
}

// The release table of a Normal character: the first matching row decides.
bool DrawLine::KeepsLineAtRelease(Toilet* toilet) {
    if (!toilet) {
        return currentCharacterType == CharacterType::Mode;
    }
    if (toilet->isConnected) {
        return false;
    }
    GenderType gender = toilet->GetGenderType();
    // Reading isAddPoint also clears it. With route MEN, a free MEN toilet and both flags up, the
    // first call returns true; a second one returns false, because isAddPoint is now down.
    if (_isMouseUp && (gender == currentRoute || gender == GenderType::OTHER)) {
        bool keep = isAddPoint;
        isAddPoint = false;
        return keep;
    }
    // Both genders at once: only a character of gender OTHER could keep it.
    return !_currentLine->isWood && gender == currentRoute && gender == GenderType::OTHER;
}

void DrawLine::EndDraw() {
    // Undoes the SetEnabled(true) of BlockedByObstacle; with no open stroke the renderer is left
    // as it is.
    if (_currentLine && _lineFalse) {
        _lineFalse->SetEnabled(false);
    }
}
