#pragma once

// The world coordinate a mover tweens back and forth.
enum class MoveType { X = 0, Y = 1 };
