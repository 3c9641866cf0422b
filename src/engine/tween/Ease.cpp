#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Every curve is an "in" curve of its family; Out mirrors it and InOut plays
// it twice at double speed, the second time mirrored.
enum class Family { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Phase { In, Out, InOut };

constexpr double kPi = std::numbers::pi;
// Overshoot of Back; the in-out curve uses a stronger one so each half
// overshoots by about the same 10 %.
constexpr double kBackOvershoot = 1.70158;
constexpr double kInOutBackOvershoot = kBackOvershoot * 1.525;
// Period of Elastic in tenths of the tween; the in-out curve springs slower.
constexpr double kElasticPeriod = 3.0;
constexpr double kInOutElasticPeriod = 4.5;

// clang-format off
constexpr std::array<std::string_view, Ease::kCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

double OutBounce(double t) {
    constexpr double kScale = 7.5625;
    constexpr double kStep = 2.75;
    if (t < 1.0 / kStep) {
        return kScale * t * t;
    }
    if (t < 2.0 / kStep) {
        t -= 1.5 / kStep;
        return kScale * t * t + 0.75;
    }
    if (t < 2.5 / kStep) {
        t -= 2.25 / kStep;
        return kScale * t * t + 0.9375;
    }
    t -= 2.625 / kStep;
    return kScale * t * t + 0.984375;
}

double InElastic(double t, double period) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    const double phase = (10.0 * t - 10.0 - period / 4.0) * 2.0 * kPi / period;
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin(phase);
}

double In(Family family, double t, bool inOut) {
    switch (family) {
        case Family::Linear:
            return t;
        case Family::Sine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Expo:
            return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
        case Family::Circ:
            return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case Family::Back: {
            const double s = inOut ? kInOutBackOvershoot : kBackOvershoot;
            return t * t * ((s + 1.0) * t - s);
        }
        case Family::Elastic:
            return InElastic(t, inOut ? kInOutElasticPeriod : kElasticPeriod);
        case Family::Bounce:
            return 1.0 - OutBounce(1.0 - t);
    }
    return t;
}

double Shape(Family family, Phase phase, double t) {
    switch (phase) {
        case Phase::In:
            return In(family, t, false);
        case Phase::Out:
            return 1.0 - In(family, 1.0 - t, false);
        case Phase::InOut:
            return t < 0.5 ? In(family, 2.0 * t, true) / 2.0 : 1.0 - In(family, 2.0 - 2.0 * t, true) / 2.0;
    }
    return t;
}

}  // namespace

float Ease::Evaluate(EaseType type, float t) {
    // NaN fails both comparisons of clamp's contract; treat it as the start.
    const double x = std::isnan(t) ? 0.0 : std::clamp(static_cast<double>(t), 0.0, 1.0);
    const int index = static_cast<int>(type);
    if (index <= 0 || index >= kCount) {
        return static_cast<float>(x);
    }
    const auto family = static_cast<Family>(1 + (index - 1) / 3);
    const auto phase = static_cast<Phase>((index - 1) % 3);
    // Pin the ends: the curves meet 0 and 1 only up to rounding.
    if (x <= 0.0 || x >= 1.0) {
        return static_cast<float>(x);
    }
    return static_cast<float>(Shape(family, phase, x));
}

std::string_view Ease::Name(EaseType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kCount ? kNames[static_cast<std::size_t>(index)]
                                        : std::string_view{"Linear"};
}

std::optional<EaseType> Ease::Parse(std::string_view name) {
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end()) {
        return std::nullopt;
    }
    return static_cast<EaseType>(found - kNames.begin());
}

}  // namespace engine
