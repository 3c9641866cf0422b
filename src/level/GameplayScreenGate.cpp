#include "level/GameplayScreenGate.h"

// The screen manager is not part of the build yet: until it is, every level
// is shown and there is nothing to open.
bool GameplayScreenGate::IsGameplayScreenActive() { return true; }

void GameplayScreenGate::OpenGameplayScreen() {}
