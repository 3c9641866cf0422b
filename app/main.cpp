#include "CommandLine.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = CommandLine::Parse(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    return GameApp(*options).Run();
}
