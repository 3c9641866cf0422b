#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shape of a tween's progress over time. In starts slow, Out ends slow,
// InOut does both; Back overshoots, Elastic springs, Bounce lands.
// clang-format off
enum class EaseType {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Easing curves as pure functions of progress.
class Ease {
public:
    static constexpr int kCount = 31;

    // Eased progress of t in [0, 1] (clamped): 0 maps to 0 and 1 to 1; Back and
    // Elastic leave [0, 1] on the way.
    static float Evaluate(EaseType type, float t);

    // "OutQuad" and back, for scene fields and data files.
    static std::string_view Name(EaseType type);
    static std::optional<EaseType> Parse(std::string_view name);
};

}  // namespace engine
