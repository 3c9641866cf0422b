/*
 * Reads the level number and its caption afresh from the level controller and the game manager on
 * each call.
 */
#include "ui/screens/CurrentLevel.h"

#include "level/GameManager.h"
#include "level/LevelController.h"
#include "ui/screens/internal/LevelCaption.h"

int CurrentLevel::Number() {
    LevelController* level = LevelController::Instance();
    return level ? level->currentLevelNumber : 0;
}

std::string CurrentLevel::Caption() {
    GameManager* gm = GameManager::Instance();
    LevelController* level = LevelController::Instance();
    const bool bonus = gm && gm->isPlayBonus;
    // The bonus flag picks which number is shown; without a controller both kinds give 0.
    const int number = bonus ? (level ? level->ShownBonusNumber() : 0) : Number();
    return LevelCaption::Of(number, gm && gm->isPlayMode);
}
