#pragma once

#include <vector>

#include "engine/runtime/Color.h"

namespace engine {

// A colour ramp along a line: colour keys and alpha keys, each at a time in
// 0..1, sampled independently and combined. Between keys the value blends
// linearly; before the first key and after the last it holds.
class Gradient {
public:
    struct ColorKey {
        Color color;
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    static Gradient Solid(Color color);
    // Keys spread evenly over 0..1 (one key sits at 0); an empty list reads
    // as white / opaque.
    static Gradient Even(const std::vector<Color>& colors, const std::vector<float>& alphas);

    Color Evaluate(float time) const;

    const std::vector<ColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }
    // Keys are kept sorted by time; an empty list reads as white / opaque.
    void SetColorKeys(std::vector<ColorKey> keys);
    void SetAlphaKeys(std::vector<AlphaKey> keys);
    // Every alpha key takes this value; the colour keys stay (the pulsing hint).
    void SetAllAlpha(float alpha);

    // One colour and one alpha: the same at every time.
    bool IsSolid() const { return colorKeys_.size() <= 1 && alphaKeys_.size() <= 1; }

    bool operator==(const Gradient& other) const;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
