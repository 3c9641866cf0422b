#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The project's named layers (at most 32). Layer 0 is "Default". Names are
// registered once at start-up by the game; physics masks are sets of names.
class Layers {
public:
    static constexpr int kMaxLayers = 32;

    // Returns the layer number of `name`, registering it in the next free slot.
    static int Register(std::string_view name);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unused number.
    static const std::string& LayerToName(int layer);
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t kAll = 0xffffffffu;

private:
    static std::array<std::string, kMaxLayers>& Names();
};

}  // namespace engine
