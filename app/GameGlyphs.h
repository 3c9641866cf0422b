#pragma once

// Every character the shipped content can show, collected when the game is
// built (app/tools/GlyphListMain.cpp). Linked into the game's executable
// only; tests and tools scan the content at start instead.
struct GameGlyphs {
    static const char* const kCharacters;
};
