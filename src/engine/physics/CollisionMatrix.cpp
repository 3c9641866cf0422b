/*
 * Keeps one 32-bit row per layer and sets or clears both mirrored bits of a pair, so a lookup
 * gives the same answer in either order.
 */
#include "engine/physics/CollisionMatrix.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

bool Valid(int layer) {
    return layer >= 0 && layer < Layers::kMaxLayers;
}

}  // namespace

bool CollisionMatrix::Interacts(int layerA, int layerB) const {
    if (!Valid(layerA) || !Valid(layerB)) {
        return false;
    }
    return (rows_[layerA] >> layerB) & 1u;
}

void CollisionMatrix::SetInteracts(int layerA, int layerB, bool interacts) {
    if (!Valid(layerA) || !Valid(layerB)) {
        Log::Error("CollisionMatrix: no layer " + std::to_string(Valid(layerA) ? layerB : layerA) +
                   " (layers are 0 to 31); the matrix is unchanged");
        return;
    }
    // For layers 2 and 5, bit 5 of row 2 and bit 2 of row 5 change together.
    if (interacts) {
        rows_[layerA] |= 1u << layerB;
        rows_[layerB] |= 1u << layerA;
    } else {
        rows_[layerA] &= ~(1u << layerB);
        rows_[layerB] &= ~(1u << layerA);
    }
}

}  // namespace engine
