#pragma once

// Where a volcano fires its bullets.
enum class DirectionType { Left = 0, Right = 1, Top = 2, Bottom = 3 };
