#pragma once

#include "core/FSM.h"
#include "data/GameEnums.h"
#include "level/internal/EndgameAction.h"
#include "level/internal/InGameAction.h"
#include "level/internal/LobbyAction.h"

class GameManager;

// The game's one state machine: LOBBY, IN_GAME and END_GAME, one action
// each. It is never sent events; the game manager moves it with
// ChangeState, and every hook runs inside that call.
class GameFSM : public FSM {
public:
    explicit GameFSM(GameManager* gameManager);

    // Records the request first, so a refused value is still what
    // CurrentGameState reads.
    void ChangeState(GameState state);

    GameState CurrentGameState = GameState::LOBBY;
    FSMState* LobbyGameState;
    FSMState* InGameState;
    FSMState* EndGameState;
    LobbyAction lobbyGameAction;
    InGameAction inGameAction;
    EndgameAction endGameAction;
};
