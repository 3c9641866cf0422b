#pragma once

#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"

// The celebration effect: coloured paper strips burst up and out from the
// object, tumble and fall, and the object removes itself after `lifetime`
// seconds of game time. Without a tween system the strips stay put, and
// the object still goes.
class ConfettiBurst : public engine::Component {
public:
    int pieceCount = 36;
    float burstRadius = 2.5f;   // world units, how far the strips fly out
    float burstTime = 0.35f;    // seconds of the burst
    float fallDistance = 3.0f;  // world units, how far they drop afterwards
    float lifetime = 2.0f;      // seconds until the object is removed
    float pieceLength = 0.22f;
    float pieceWidth = 0.1f;
    int sortingOrder = 100;
    std::vector<engine::Color> colors = {
        engine::Color::Hex(0xFF4D6D), engine::Color::Hex(0xFFC928), engine::Color::Hex(0x3DDC97),
        engine::Color::Hex(0x4CC9F0), engine::Color::Hex(0x9D4EDD), engine::Color::Hex(0xFF8C42),
    };

    void Start() override;

    int PiecesMade() const { return piecesMade_; }

private:
    void MakePiece(int index, float angleDegrees, float distance, float spin);

    int piecesMade_ = 0;
};
