#pragma once

#include "level/internal/ParentFSMAction.h"

// END_GAME plays the result, shakes the phone and opens the win or lose
// popup for the result the level manager recorded. Entering it again (an
// EndLevel while already ended) opens the popup again.
class EndgameAction : public ParentFSMAction {
public:
    // Template numbers of the result popups on the screen stack.
    static constexpr int kPopupWinTemplate = 5;
    static constexpr int kPopupLoseTemplate = 6;

    using ParentFSMAction::ParentFSMAction;

    void OnEnter() override;
    std::string ToString() const override { return "EndgameAction"; }

private:
    void ProcessWinLose();
    void ShowWin();
    void ShowLose();
};
