#pragma once

#include <string_view>

#include "ui/popups/SuggestionPopup.h"

// After normal level 7 is won (template 8): play the maze mode now, free.
//
// Button commands: "PlayNow", "BackGame" (miss it).
class PopupSuggestSpecial : public SuggestionPopup<PopupSuggestSpecial> {
public:
    static void Register(engine::ComponentRegistry& registry);

    void PlayNow();
    void OnUiCommand(std::string_view command) override;
};
