#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/TemplateRef.h"
#include "engine/runtime/Vec2.h"
#include "gameplay/internal/RaycastDetector.h"

namespace engine {
class EdgeCollider;
class LineRenderer;
}  // namespace engine

class Character;
class LineTest;
class Toilet;

// Turns a finger gesture that began on a character into that character's
// line: samples the finger into a polyline, blocks segments that cross an
// obstacle (showing the red "LineFalse" segment), completes the line on a
// free toilet of the character's gender and decides at release whether an
// unfinished line stays. Characters forward their press, drag and release.
class DrawLine : public engine::Component {
public:
    // Press on a character standing at `position`.
    void CreateLine(engine::Vec2 position);
    // Every drag callback while the character is not drawn yet.
    void UpdateLine();
    // Release of a press that began on a character not yet drawn.
    void OnMouseUpHandler();
    // Hands the current line to the character on the toilet under the finger.
    void OnMouseActive();
    // Every frame the pointer goes up anywhere: hides the red segment.
    void EndDraw();
    void CheckMouseUp();  // "mouseUpline"

    LineTest* CurrentLine() const { return _currentLine.Get(); }
    engine::LineRenderer* LineRenderer() const { return _lineRenderer.Get(); }
    engine::LineRenderer* LineFalse() const { return _lineFalse.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::TemplateRef linePrefab;
    engine::Ref<engine::LineRenderer> _lineFalse;
    engine::Ref<LineTest> _currentLine;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::EdgeCollider> _edgeCollider2D;
    std::vector<engine::Vec2> _fingerPositions;
    std::vector<std::string> cantDrawOverLayer;  // layer names, authored
    CharacterType characterType = CharacterType::Normal;
    RaycastDetector raycastDetector;
    bool isAddPoint = false;
    GenderType currentRoute = GenderType::MEN;
    CharacterType currentCharacterType = CharacterType::Normal;
    engine::Ref<Character> character;
    bool _isMouseUp = false;

private:
    engine::Vec2 PointerWorld() const;
    bool PointerHeld() const;
    bool PointerReleasedThisFrame() const;
    Toilet* ToiletUnderFinger() const;
    void TakePressedCharacter();
    bool TryCompleteOnToilet();
    bool BlockedByObstacle(engine::Vec2 point);
    void GrowLine(engine::Vec2 point);
    bool KeepsLineAtRelease(Toilet* toilet);
    void HandModeLeg();
    void SetLineFalse(engine::Vec2 from, engine::Vec2 to);

    std::uint32_t obstacleMask_ = 0;
};
