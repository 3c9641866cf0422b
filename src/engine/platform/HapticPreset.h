#pragma once

namespace engine {

// The two feedback strengths the game uses: Medium on a result or a hit,
// Soft on a line taking hold or a character arriving.
enum class HapticPreset { Medium, Soft };

}  // namespace engine
