#include "CommandLine.h"
#include "ContentFolder.h"
#include "GameApp.h"
#include "GameGlyphs.h"
#include "GameSession.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = CommandLine::Parse(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    // Other content than the shipped one brings its own captions: scanned
    // for their glyphs while the window opens.
    if (ContentFolder::IsShipped(options->contentDir)) {
        GameSession::UseBuiltGlyphs(GameGlyphs::kCharacters);
    }
    return GameApp(*options).Run();
}
