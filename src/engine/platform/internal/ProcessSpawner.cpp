/*
 * Starts child processes and remembers their ids until they have been collected. Spawn and
 * RunningCount first reap whatever has finished, without blocking, so exited children do not pile
 * up as zombies; WaitAll is the blocking counterpart. The destructor makes one last non-blocking
 * pass and does not wait for children that still run.
 */
#include "engine/platform/internal/ProcessSpawner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {
namespace {

// Owns the file actions so every exit path destroys them.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

ProcessSpawner::~ProcessSpawner() {
    ReapFinished();
}

bool ProcessSpawner::Spawn(const std::vector<std::string>& argv, std::string& error) {
    ReapFinished();
    if (argv.empty() || argv[0].empty()) {
        error = "no program to start";
        return false;
    }
    std::vector<char*> args;
    // The cast only satisfies the signature of posix_spawnp, which does not modify the strings.
    // The pointers borrow from `argv`, which must stay unchanged until the call returns.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // The child must not read the game's terminal.
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // The error number is the return value, not errno, so strerror is given `result`.
    const int result = posix_spawnp(&pid, args[0], actions.Get(), nullptr, args.data(), environ);
    if (result != 0) {
        error = std::string(std::strerror(result));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void ProcessSpawner::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // Zero means the child still runs and its id is kept. ECHILD means there is no such child
        // left to wait for, and keeping the id would count it as running for good.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

void ProcessSpawner::WaitAll() {
    for (pid_t pid : children_) {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; any other failure moves on to the
        // next child.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

int ProcessSpawner::RunningCount() {
    ReapFinished();
    return static_cast<int>(children_.size());
}

}  // namespace engine
