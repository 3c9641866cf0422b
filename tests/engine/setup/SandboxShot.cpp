// Runs the engine sandbox for a few seconds of fixed frames, saves the last
// frame as a PNG and prints, as one JSON line, how long the process took to
// its first presented frame and its peak resident memory.
//   sandbox_shot [out.png] [seconds]      (without arguments: sandbox.png after 3 s)
//   sandbox_shot --window                 (the interactive sandbox)
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/setup/Sandbox.h"

namespace {

// Seconds since the process started, from the kernel's own start stamp.
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    double start = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - start;
}

}  // namespace

int main(int argc, char** argv) {
    std::string first = argc > 1 ? argv[1] : "sandbox.png";
    if (first == "--window") {
        return engine::Sandbox::RunWindowed(LOOLINE_CONTENT_DIR);
    }
    engine::Sandbox::Options options;
    options.contentDir = LOOLINE_CONTENT_DIR;
    options.screenshotPath = first;
    options.afterSeconds = argc > 2 ? std::stod(argv[2]) : 3.0;
    double firstPresentMs = -1;
    options.onFirstPresent = [&] { firstPresentMs = SecondsSinceProcessStart() * 1000.0; };
    int code = engine::Sandbox::Run(options);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("{\"first_present_ms\":%.0f,\"peak_rss_mb\":%.1f,\"screenshot\":\"%s\",\"exit\":%d}\n",
                firstPresentMs, static_cast<double>(usage.ru_maxrss) / 1024.0, first.c_str(), code);
    return code;
}
