#pragma once

// How the level flow opens screens it cannot name: the popups live in
// modules built on top of this one, so they are opened by template number,
// reusing the screen that template already made.
class PopupOpener {
public:
    PopupOpener() = delete;

    static void OpenDialog(int templateNumber);
    static void OpenDialogWithMrec(int templateNumber);
    // Closes the screen on top of the stack `count` times.
    static void CloseTop(int count);
};
