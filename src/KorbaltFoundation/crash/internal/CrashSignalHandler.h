#pragma once

#include <filesystem>

namespace KorbaltFoundation {

// Writes a crash report when the game dies of SIGSEGV, SIGABRT, SIGFPE,
// SIGILL or SIGBUS, then lets the signal take its usual course (core dump,
// exit status). The report is one JSON line in
// <crashes-dir>/crash-<unix seconds>-<pid>-<signal>.json. The handler uses
// only async-signal-safe calls (open, write, close, clock_gettime, getpid,
// raise); every path is prepared when the handler is installed.
class CrashSignalHandler {
public:
    // Main thread. Creates the folder; false (logged) when it cannot.
    static bool Install(const std::filesystem::path& crashesDir);
    // Puts back the handlers that were there before Install.
    static void Uninstall();
    static bool Installed();
};

}  // namespace KorbaltFoundation
