#pragma once

// Fills the global registry with every component type, enum and layer of
// the engine and the game (RegisterGameComponents), once per process,
// before any template loads.
class GameRegistry {
public:
    static void RegisterAll();
};
