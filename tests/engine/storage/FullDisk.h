#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// The disk fills up while it lives: no file of this process grows past the
// size `file` has now, so every write that would make it longer fails, as it
// does on a full disk (the kernel's file size limit, so no privileges and no
// small file system are needed). A write within a file's size still works.
class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& file) {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (error)
            throw std::runtime_error("FullDisk: no size for " + file.string() + ": " + error.message());
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0)
            throw std::runtime_error("FullDisk: cannot read the file size limit");
        // Past the limit the kernel also sends SIGXFSZ, which would end the test.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved_;
        full.rlim_cur = static_cast<rlim_t>(size);
        if (setrlimit(RLIMIT_FSIZE, &full) != 0)
            throw std::runtime_error("FullDisk: cannot set the file size limit");
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};
