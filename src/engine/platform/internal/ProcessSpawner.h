#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

// Starts programs with posix_spawnp: the arguments go to the program exactly
// as given, one argv element each, and no shell ever sees them. The program
// runs on its own; finished children are reaped at the next Spawn and when
// the spawner goes away, never by blocking the caller.
class ProcessSpawner {
public:
    ProcessSpawner() = default;
    ~ProcessSpawner();
    ProcessSpawner(const ProcessSpawner&) = delete;
    ProcessSpawner& operator=(const ProcessSpawner&) = delete;

    // False with the reason in `error` when the program cannot be started.
    bool Spawn(const std::vector<std::string>& argv, std::string& error);
    // Blocks until every child has exited (tests, shutdown).
    void WaitAll();
    int RunningCount();

private:
    void ReapFinished();

    std::vector<pid_t> children_;
};

}  // namespace engine
