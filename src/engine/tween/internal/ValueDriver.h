#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Tweens one value of type T (float, Vec2 or Color) read and written through
// a getter and a setter. The start value is read when the tween starts, so a
// delayed tween starts from wherever the value is by then.
template <typename T>
class ValueDriver final : public TweenDriver {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // `owner`, when given, is the object that holds the value: once it is
    // freed the getter and setter are never called again.
    ValueDriver(Getter getter, Setter setter, T end, std::weak_ptr<LifeToken> owner = {}, bool owned = false)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          owner_(std::move(owner)),
          owned_(owned) {}

    // A driver, or nullptr (logged under `where`) when the getter or setter is missing.
    static std::unique_ptr<TweenDriver> Make(Getter getter, Setter setter, T end, std::string_view where) {
        if (!getter || !setter) {
            Log::Error(std::string(where) +
                       ": the getter or setter is empty; the tween keeps time but changes nothing");
            return nullptr;
        }
        return std::make_unique<ValueDriver>(std::move(getter), std::move(setter), end);
    }

    bool Alive() const override { return !owned_ || !owner_.expired(); }
    float Begin() override {
        start_ = getter_();
        return Distance(start_, end_);
    }
    void Apply(float progress) override { setter_(Lerp(start_, end_, progress)); }

private:
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Color Lerp(Color a, Color b, float t) {
        // Channels stay in 0..1 even when an overshooting ease leaves the range.
        Color c = Color::Lerp(a, b, t);
        return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                std::clamp(c.a, 0.0f, 1.0f)};
    }
    static float Distance(float a, float b) { return std::fabs(b - a); }
    static float Distance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
    static float Distance(Color a, Color b) {
        return std::max(
            {std::fabs(b.r - a.r), std::fabs(b.g - a.g), std::fabs(b.b - a.b), std::fabs(b.a - a.a)});
    }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    std::weak_ptr<LifeToken> owner_;
    bool owned_;
};

}  // namespace engine
