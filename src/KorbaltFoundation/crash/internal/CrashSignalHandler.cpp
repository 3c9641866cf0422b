/*
 * Writes a small JSON report when the process receives one of five fatal signals, then lets the
 * signal end the process. Install does the work that allocates, creating the folder and copying
 * its path into a static buffer, so the handler needs only fixed buffers and plain system calls.
 * The state is global because a signal handler receives no object pointer.
 */
#include "KorbaltFoundation/crash/internal/CrashSignalHandler.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <system_error>

#include "engine/log/Log.h"

namespace KorbaltFoundation {
namespace {

constexpr std::array<int, 5> kSignals{SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr std::size_t kPathCapacity = 4096;

char g_folder[kPathCapacity];
std::size_t g_folderLength = 0;
// The actions in force before Install, in the order of kSignals, for Uninstall to put back.
struct sigaction g_previous[kSignals.size()];
bool g_installed = false;

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
        default:
            return "unknown";
    }
}

// A bounded writer into a fixed buffer: no allocation, no locale, no stdio.
struct SignalSafeText {
    char* buffer;
    std::size_t capacity;
    std::size_t length = 0;

    void Add(const char* text) {
        // Stops one short of the capacity to leave room for the terminator; longer text is cut
        // off.
        for (; *text && length + 1 < capacity; ++text) buffer[length++] = *text;
        buffer[length] = '\0';
    }
    void Add(long long value) {
        char digits[24];
        int count = 0;
        // Negating in unsigned arithmetic gives the right magnitude even for the smallest long
        // long, whose positive counterpart does not fit the signed type.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
        // Digits come out lowest first, so 120 is held as 0, 2, 1 and copied backwards below. The
        // do loop makes zero print as one digit.
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude && count < 23);
        if (value < 0)
            digits[count++] = '-';
        while (count > 0 && length + 1 < capacity) buffer[length++] = digits[--count];
        buffer[length] = '\0';
    }
};

void WriteReport(int signal) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long pid = getpid();

    // The extra 64 bytes hold the file name added after the longest folder Install accepts.
    char path[kPathCapacity + 64];
    SignalSafeText file{path, sizeof path};
    file.Add(g_folder);
    file.Add("/crash-");
    file.Add(static_cast<long long>(now.tv_sec));
    file.Add("-");
    file.Add(pid);
    file.Add("-");
    file.Add(static_cast<long long>(signal));
    file.Add(".json");

    char body[256];
    SignalSafeText report{body, sizeof body};
    report.Add("{\"type\":\"crash\",\"signal\":");
    report.Add(static_cast<long long>(signal));
    report.Add(",\"name\":\"");
    report.Add(SignalName(signal));
    report.Add("\",\"time\":");
    // Seconds and nanoseconds become milliseconds: 12 s and 345000000 ns give 12345.
    report.Add(static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
    report.Add(",\"pid\":");
    report.Add(pid);
    report.Add("}\n");

    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // If the file cannot be opened the report is skipped, and the signal is still raised again
    // afterwards.
    if (fd >= 0) {
        ssize_t ignored = write(fd, body, report.length);
        (void)ignored;
        close(fd);
    }
}

void OnFatalSignal(int signal) {
    WriteReport(signal);
    // SA_RESETHAND put the default action back: the process ends as it would have.
    raise(signal);
}

}  // namespace

bool CrashSignalHandler::Install(const std::filesystem::path& crashesDir) {
    std::error_code error;
    std::filesystem::create_directories(crashesDir, error);
    const std::string folder = crashesDir.string();
    // The added 1 is the terminator: a path of 4095 bytes fits, one of 4096 is refused.
    if (error || folder.size() + 1 > kPathCapacity) {
        engine::Log::Error("Crash reports: cannot use the folder " + folder +
                           "; crashes will not be recorded");
        return false;
    }
    std::memcpy(g_folder, folder.c_str(), folder.size() + 1);
    g_folderLength = folder.size();
    // A repeated Install changes only the folder. Registering again would overwrite g_previous
    // with this handler, and Uninstall could no longer restore the earlier actions.
    if (g_installed) {
        return true;
    }
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_NODEFER leaves the signal unblocked inside the handler, so raise acts at once. With
    // SA_RESETHAND, a second signal of the same kind while the report is written meets the default
    // action instead of re-entering the handler.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &action, &g_previous[i]);
    }
    g_installed = true;
    return true;
}

void CrashSignalHandler::Uninstall() {
    if (!g_installed) {
        return;
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    g_installed = false;
}

bool CrashSignalHandler::Installed() {
    return g_installed;
}

}  // namespace KorbaltFoundation
