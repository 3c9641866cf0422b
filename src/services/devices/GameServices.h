#pragma once

namespace engine {
class AddressableStore;
class Haptics;
}  // namespace engine

// The devices and stores the app owns and hands to the game's services at
// start-up, before the first scene loads: the addressable store the asset
// spawner places levels and effects from, and the haptics VibrateUtil plays
// on. Not owned; the app keeps them alive while they are set, and clears
// them (nullptr) before they go. Unset, the services do nothing.
// (Audio reaches SoundManager through the world's engine::AudioWorldSystem.)
class GameServices {
public:
    GameServices() = delete;

    static void SetAddressables(engine::AddressableStore* store) { addressables_ = store; }
    static engine::AddressableStore* Addressables() { return addressables_; }
    static void SetHaptics(engine::Haptics* haptics) { haptics_ = haptics; }
    static engine::Haptics* Haptics() { return haptics_; }

private:
    static inline engine::AddressableStore* addressables_ = nullptr;
    static inline engine::Haptics* haptics_ = nullptr;
};
