/*
 * Makes a burst of short line strips as children of its object and schedules that object's
 * removal. Start picks a random angle, distance and spin for each strip; MakePiece builds it and
 * hands its whole flight to the tween system, so nothing is moved frame by frame here.
 */
#include "services/effects/ConfettiBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

// The strips leave upwards in a wide fan, so the burst reads as a pop.
constexpr float kFanLowDegrees = 15.0f;
constexpr float kFanHighDegrees = 165.0f;

engine::Vec2 Direction(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void ConfettiBurst::Start() {
    engine::Random random;
    for (int i = 0; i < pieceCount; ++i) {
        MakePiece(i, random.Range(kFanLowDegrees, kFanHighDegrees), burstRadius * random.Range(0.4f, 1.0f),
                  random.Range(-720.0f, 720.0f));
    }
    Invoke([this] { GetWorld().Destroy(Object()); }, lifetime);
}

void ConfettiBurst::MakePiece(int index, float angleDegrees, float distance, float spin) {
    engine::GameObject& piece = GetWorld().CreateObject("Confetti", &Object());
    auto& line = piece.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(false);
    line.SetPositions({{-pieceLength / 2, 0}, {pieceLength / 2, 0}});
    line.SetWidth(pieceWidth);
    // The modulo cycles through the list: with 6 colours, index 7 takes colour 1. An empty list
    // must be caught first, as the modulo would divide by zero.
    const engine::Color color =
        colors.empty() ? engine::Color::White() : colors[static_cast<std::size_t>(index) % colors.size()];
    line.SetColorGradient(engine::Gradient::Solid(color));
    line.SetOrderInLayer(sortingOrder);
    ++piecesMade_;

    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens) {
        return;
    }
    engine::Transform& transform = piece.GetTransform();
    const engine::Vec2 out = Direction(angleDegrees) * distance;
    // Positions are local to the object: a strip sent straight up by 2.5 has out (0, 2.5) and,
    // with a fall of 3, lands at (0, -0.5).
    const engine::Vec2 landed{out.x * 1.3f, out.y - fallDistance};
    // The fall fills what the burst leaves, 2.0 - 0.35 = 1.65 seconds, so it ends as the object
    // goes; a burst longer than the lifetime gives 0, not a negative time.
    const float fallTime = std::max(0.0f, lifetime - burstTime);
    tweens->LocalMoveTo(transform, out, burstTime).SetEase(engine::EaseType::OutQuad);
    tweens->LocalMoveTo(transform, landed, fallTime).SetDelay(burstTime).SetEase(engine::EaseType::InQuad);
    tweens->RotateTo(transform, spin, lifetime).SetEase(engine::EaseType::Linear);
}
