/*
 * Gives a test a folder of its own under the system's temp directory and deletes it with the
 * object; Write and Read handle whole files as raw bytes at whatever path they are given.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// A fresh folder per test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the six X's, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "looline-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // With ec, file errors are stored instead of thrown; an exception leaving a destructor
        // would end the test program.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Every entry of the folder, by file name.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // One level deep, in the unspecified order of directory_iterator.
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};
