#pragma once

// The one place the level flow asks the screen manager about the gameplay
// screen, so the level object does not care how screens are kept.
class GameplayScreenGate {
public:
    // True while the gameplay screen is shown. Without a screen manager
    // (headless tools and tests) every level counts as shown.
    static bool IsGameplayScreenActive();
    // Asks the screen manager to open the gameplay screen; nothing without one.
    static void OpenGameplayScreen();
};
