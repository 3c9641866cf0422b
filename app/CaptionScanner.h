#pragma once

#include <filesystem>
#include <string>

// Every non-ASCII text the content can show, so the font bakes just those
// glyphs: the strings of the screen, scene and catalog files, plus the
// captions the code builds itself.
class CaptionScanner {
public:
    static std::string Collect(const std::filesystem::path& contentDir);
};
