/*
 * Builds the three game states, gives each its action, and maps GameState values onto them in
 * ChangeState.
 */
#include "level/internal/GameFSM.h"

#include <string>

#include "engine/log/Log.h"

// Members are initialised in the order the header declares them, so the state pointers must stay
// declared above the actions that take them as owners.
GameFSM::GameFSM(GameManager* gameManager)
    : FSM("Game FSM"),
      LobbyGameState(AddState(static_cast<int>(GameState::LOBBY))),
      InGameState(AddState(static_cast<int>(GameState::IN_GAME))),
      EndGameState(AddState(static_cast<int>(GameState::END_GAME))),
      lobbyGameAction(gameManager, LobbyGameState),
      inGameAction(gameManager, InGameState),
      endGameAction(gameManager, EndGameState) {
    // The states are given addresses of this object's own members, so a copied machine would still
    // refer to the original's actions.
    LobbyGameState->AddAction(&lobbyGameAction);
    InGameState->AddAction(&inGameAction);
    EndGameState->AddAction(&endGameAction);
}

void GameFSM::ChangeState(GameState state) {
    CurrentGameState = state;
    switch (state) {
        case GameState::LOBBY:
            ChangeToState(LobbyGameState);
            return;
        case GameState::IN_GAME:
            ChangeToState(InGameState);
            return;
        case GameState::END_GAME:
            ChangeToState(EndGameState);
            return;
    }
    engine::Log::Error(std::to_string(static_cast<int>(state)) + " has not been set up.");
}
