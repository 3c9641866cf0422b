/*
 * Samples and edits a colour ramp whose colours and opacities live in two separate key lists. Both
 * setters sort their list by time, and the constructor that takes keys goes through them, as the
 * sampler walks the keys in order. Evaluation samples each list on its own and joins the two
 * results.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// A lone key sits at 0, which also avoids dividing by count - 1 = 0; three keys land at 0, 0.5 and
// 1.
float EvenTime(std::size_t index, std::size_t count) {
    return count < 2 ? 0.0f : static_cast<float>(index) / static_cast<float>(count - 1);
}

// Finds the two keys around `time` and the blend factor between them.
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get, Mix mix) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().time) {
        return get(keys.front());
    }
    // Time is past key i - 1 by now, so the first key not before it closes the pair: keys at 0.2
    // and 0.6 give t = 0.25 at time 0.3.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), t);
        }
    }
    return get(keys.back());
}

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys sharing a time keep their given order and make a hard step: the first shows
    // at that time, and the blend after it starts from the last.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

Gradient Gradient::Solid(Color color) {
    return Gradient({{color.WithAlpha(1.0f), 0.0f}}, {{color.a, 0.0f}});
}

Gradient Gradient::Even(const std::vector<Color>& colors, const std::vector<float>& alphas) {
    std::vector<ColorKey> colorKeys;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colorKeys.push_back({colors[i], EvenTime(i, colors.size())});
    }
    std::vector<AlphaKey> alphaKeys;
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        alphaKeys.push_back({alphas[i], EvenTime(i, alphas.size())});
    }
    return Gradient(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<ColorKey> keys) {
    colorKeys_ = std::move(keys);
    SortByTime(colorKeys_);
}

void Gradient::SetAlphaKeys(std::vector<AlphaKey> keys) {
    alphaKeys_ = std::move(keys);
    SortByTime(alphaKeys_);
}

void Gradient::SetAllAlpha(float alpha) {
    for (AlphaKey& key : alphaKeys_) {
        key.alpha = alpha;
    }
    // An empty list reads as opaque, so it needs a key to hold the new value.
    if (alphaKeys_.empty()) {
        alphaKeys_.push_back({alpha, 0.0f});
    }
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Sample(
        colorKeys_, time, Color::White(), [](const ColorKey& k) { return k.color; },
        [](Color x, Color y, float t) { return Color::Lerp(x, y, t); });
    float alpha = Sample(
        alphaKeys_, time, 1.0f, [](const AlphaKey& k) { return k.alpha; },
        [](float x, float y, float t) { return x + (y - x) * t; });
    // The alpha carried by the colour keys is replaced here.
    return rgb.WithAlpha(alpha);
}

// Compares keys, not looks: an empty colour list and a single white key evaluate alike but are
// unequal.
bool Gradient::operator==(const Gradient& other) const {
    auto sameColor = [](const ColorKey& x, const ColorKey& y) {
        return x.color == y.color && x.time == y.time;
    };
    auto sameAlpha = [](const AlphaKey& x, const AlphaKey& y) {
        return x.alpha == y.alpha && x.time == y.time;
    };
    return std::equal(colorKeys_.begin(), colorKeys_.end(), other.colorKeys_.begin(), other.colorKeys_.end(),
                      sameColor) &&
           std::equal(alphaKeys_.begin(), alphaKeys_.end(), other.alphaKeys_.begin(), other.alphaKeys_.end(),
                      sameAlpha);
}

}  // namespace engine
