#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/GameEnums.h"

namespace engine {
class AnimatorController;
class SkeletonData;
}  // namespace engine

// What gameplay asks of the rest of the game besides the bus and the game
// manager: sounds, haptics, the player's stored choices, the failure report
// and the skeleton content. Every call is fire-and-forget and safe without
// the service behind it, so gameplay runs in headless tests and tools.
// Kept in one place so the game's services plug in here and nowhere else.
class GameplayServices {
public:
    static void PlaySound(GameSound sound);
    static void StopSound(GameSound sound);
    static void VibrateSoft();
    static void VibrateMedium();

    // The player's stored choices, read on every call.
    static std::string MenSkin();
    static std::string GirlSkin();
    static int DataLevelGame();

    // Reports a lost level with the level number shown on the gameplay
    // label (its first run of digits) and the lose reason.
    static void LogLevelFailed(const std::string& reason);
    // The gameplay label's text; the HUD installs it (empty: no label).
    static void SetLevelLabelSource(std::function<std::string()> source);
    // The first run of decimal digits in `text`, or "".
    static std::string SplitText(std::string_view text);

    // Skeletons and animation state machines by content key ("skeletons/men"),
    // through the engine's shared cache; null (logged) when missing or malformed.
    static std::shared_ptr<const engine::SkeletonData> Skeleton(const std::string& key);
    static std::shared_ptr<const engine::AnimatorController> Animator(const std::string& key);
};
