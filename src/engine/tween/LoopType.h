#pragma once

namespace engine {

// How a looping tween or sequence starts its next loop: from the start again,
// or back the way it came.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
