#include "CommandLine.h"
#include "GameApp.h"
#include "GameGlyphs.h"
#include "GameSession.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = CommandLine::Parse(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    GameSession::UseBuiltGlyphs(GameGlyphs::kCharacters);
    return GameApp(*options).Run();
}
