#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// Helpers shared by the harnesses: the fuzzer's bytes as text, and a private
// scratch folder for loaders that read files.
namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Where the scratch folders go: memory where the system offers it, since a
// save opened on disk waits for every sync SQLite asks of it, and that wait
// was most of an execution.
inline std::filesystem::path ScratchRoot() {
    std::error_code error;
    if (const char* chosen = std::getenv("LOOLINE_FUZZ_SCRATCH"))
        return chosen;
    if (std::filesystem::is_directory("/dev/shm", error))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// One folder per process, emptied by each Write of the same name and removed
// when the process ends normally.
inline std::filesystem::path Scratch() {
    struct Folder {
        Folder() : path(ScratchRoot() / ("looline_fuzz_" + std::to_string(getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

inline std::filesystem::path Write(const std::string& name, std::string_view bytes) {
    const auto file = Scratch() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace fuzz
