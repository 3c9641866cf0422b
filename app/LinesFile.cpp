/*
 * Turns a JSON file of drawn lines into HintSolver::Lines, or into an error message that opens
 * with the file's path. The text is parsed first, the shape is then checked from the outside in,
 * and HintSolver::CheckLines judges the finished lines. The first fault ends the read, so the
 * caller gets the whole set or nullopt, and `error` is written only on failure.
 */
#include "LinesFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

std::optional<HintSolver::Lines> LinesFile::Read(const std::filesystem::path& file, std::string& error) {
    const std::string where = file.string() + ": ";
    std::ifstream in(file);
    if (!in) {
        error = where + "cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& refused) {
        // The reader's own words: where it stopped and why (a syntax error, a number too large).
        error = where + "is not JSON the game can read: " + refused.what();
        return std::nullopt;
    }
    // The order matters: looking up a string key in a document that is not an object throws, and
    // this stands outside the try.
    if (!document.is_object() || !document.contains("lines") || !document["lines"].is_array()) {
        error = where + "/lines: expected an array of lines";
        return std::nullopt;
    }
    HintSolver::Lines lines;
    const nlohmann::json& all = document["lines"];
    for (std::size_t n = 0; n < all.size(); ++n) {
        const std::string path = "/lines/" + std::to_string(n);
        if (!all[n].is_array() || all[n].empty()) {
            error = where + path + ": expected a list of [x, y] points";
            return std::nullopt;
        }
        std::vector<engine::Vec2> line;
        for (std::size_t i = 0; i < all[n].size(); ++i) {
            const nlohmann::json& p = all[n][i];
            // Numbers the reader could not hold as doubles arrive as null.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                // Both indices count from zero, so a bad second point in the first line is
                // reported at /lines/0/1.
                error = where + path + "/" + std::to_string(i) + ": expected [x, y], two numbers";
                return std::nullopt;
            }
            line.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        lines.push_back(std::move(line));
    }
    // An empty array passes the shape check and skips the loop, so it is refused here.
    if (lines.empty()) {
        error = where + "/lines: no line to draw";
        return std::nullopt;
    }
    // An empty string means the lines are accepted; other text is the reason passed on.
    if (std::string refused = HintSolver::CheckLines(lines); !refused.empty()) {
        error = where + "/lines: " + refused;
        return std::nullopt;
    }
    return lines;
}
