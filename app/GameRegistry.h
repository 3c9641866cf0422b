#pragma once

// Registers every component type, enum and layer of the engine and the
// game with the global registry, once per process, before any template
// loads. The order is the modules' order, lowest first.
class GameRegistry {
public:
    static void RegisterAll();
};
