/*
 * Keeps one process-wide table of 32 names, where a name's slot is its layer number and an empty
 * string marks a free slot.
 */
#include "engine/runtime/Layers.h"

#include "engine/log/Log.h"

namespace engine {

std::array<std::string, Layers::kMaxLayers>& Layers::Names() {
    static std::array<std::string, kMaxLayers> names = [] {
        std::array<std::string, kMaxLayers> n;
        n[0] = "Default";
        n[2] = "Ignore Raycast";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::Register(std::string_view name) {
    if (int existing = NameToLayer(name); existing >= 0) {
        return existing;
    }
    auto& names = Names();
    // Slots 0 to 7 are never handed out here, so new names get 8 to 31, 24 at most.
    for (int i = 8; i < kMaxLayers; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    Log::Error("Layers: no free layer for \"" + std::string(name) + "\"");
    return 0;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kMaxLayers; ++i) {
        // Skipping free slots keeps an empty name from matching slot 1.
        if (!names[i].empty() && names[i] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kMaxLayers ? Names()[layer] : empty;
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        if (int layer = NameToLayer(name); layer >= 0) {
            // "Default" and "UI" give 1 | 32 = 33; an unknown name adds no bit.
            mask |= 1u << layer;
        }
    }
    return mask;
}

}  // namespace engine
