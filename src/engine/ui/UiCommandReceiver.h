#pragma once

#include <string_view>

namespace engine {

// Lets a template bind a button to behaviour by name: a button's click
// "command" goes to every receiver on its target object, or, without a
// target, to the receivers of the nearest object up its parent chain that
// has any (the screen the button sits on). A receiver ignores names it
// does not know.
class UiCommandReceiver {
public:
    virtual ~UiCommandReceiver() = default;
    virtual void OnUiCommand(std::string_view command) = 0;
};

}  // namespace engine
