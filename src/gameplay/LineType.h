#pragma once

// How a line object with a Line component is judged on its own: a Normal
// line must reach a toilet, a Mode line must not touch wood.
enum class LineType { Normal = 0, Mode = 1 };
