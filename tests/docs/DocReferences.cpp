/*
 * Reads a markdown document line by line and checks that the code spans naming places in the tree
 * still hold. Check loads the document and hands its text to CheckText, which skips fenced blocks
 * and feeds each other line to one LineChecker. The checker remembers the last ordinary span as
 * the symbol, and when a path:line span follows it looks for that symbol's last name near the
 * line. Problems are gathered in document order in a list that CheckText owns. Lines must be fed
 * in order, because a symbol can carry over from one line to the next.
 */
#include "DocReferences.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace {

// Only the tree's own folders: a span such as `a/b` in prose is no path.
const std::regex kPlace(
    R"(^((?:src|app|tests|content|docs|scripts|bench|fuzz|cmake|dist)/[^\s:`*?]+):([0-9]+)$)");
// Has no colon in its character class, so a path with a line number can never pass as a bare path.
// A span that fits neither pattern is taken as a symbol.
const std::regex kPath(R"(^(?:src|app|tests|content|docs|scripts|bench|fuzz|cmake|dist)/[^\s:`*?<>]+$)");
// Needs both backticks on one line, since it is run on single lines.
const std::regex kSpan("`([^`]+)`");
// Takes the last name and drops an empty call's brackets: Run::Start() gives Start. Text such as
// -> or f(int) gives no match.
const std::regex kTrailingName(R"(([A-Za-z_][A-Za-z0-9_]*)(?:\(\))?$)");

// A newline at the end of the text adds no empty line, so the size equals the line count that
// place numbers are checked against.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An unreadable file gives an empty list, which CheckPlace then reports as having 0 lines.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    return SplitLines(ReadText(file).value_or(""));
}

// Finds the word only as a whole name, so Star is not found in Start. Each failed hit resumes one
// character on, because a later occurrence in the same line may still stand alone.
bool HasWord(const std::string& line, const std::string& word) {
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        // The cast matters: isalnum is undefined for negative char values, which UTF-8 bytes can
        // be.
        auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        const bool before = at == 0 || !isName(line[at - 1]);
        const bool after = at + word.size() == line.size() || !isName(line[at + word.size()]);
        if (before && after)
            return true;
    }
    return false;
}

// "found at line 52, 80" or "not in the file".
std::string WhereElse(const std::vector<std::string>& lines, const std::string& word) {
    std::string found;
    int shown = 0;
    // Stops after three hits to keep the message short; i + 1 turns the index into a line number.
    for (std::size_t i = 0; i < lines.size() && shown < 3; ++i) {
        if (HasWord(lines[i], word)) {
            found += (shown++ ? ", " : "") + std::to_string(i + 1);
        }
    }
    if (found.empty())
        return "it is not in the file";
    return (shown == 1 ? "it is on line " : "it is on lines ") + found;
}

// Files move more often than they go: "; a file of that name is at
// src/x/Name.cpp" when the tree has one.
std::string NameFoundAt(const std::filesystem::path& root, const std::string& path) {
    const std::filesystem::path name = std::filesystem::path(path).filename();
    std::error_code error;
    for (const char* top : {"src", "app", "tests", "content", "docs", "scripts", "bench", "fuzz"}) {
        // A top folder that cannot be opened sets error, so the inner loop is skipped and the
        // search goes on with the next folder. The first match in the listed order wins.
        std::filesystem::recursive_directory_iterator it(root / top, error), end;
        for (; !error && it != end; it.increment(error)) {
            if (it->path().filename() == name)
                return "; a file of that name is at " +
                       std::filesystem::relative(it->path(), root).generic_string();
        }
    }
    return "";
}

// Holds references to the root, the problem list and the counts, so the caller must keep all three
// alive while it is in use. Only the document name is copied.
class LineChecker {
public:
    LineChecker(std::string_view documentName, const std::filesystem::path& root,
                std::vector<std::string>& problems, DocReferences::Counts& counts)
        : documentName_(documentName), root_(root), problems_(problems), counts_(counts) {}

    // A paragraph, list item or table row ends where a new one starts:
    // markdown wraps a symbol and its place onto two lines freely.
    void Check(const std::string& line, int docLine) {
        docLine_ = docLine;
        if (StartsBlock(line))
            symbol_.clear();
        std::string& symbol = symbol_;
        for (std::sregex_iterator it(line.begin(), line.end(), kSpan), end; it != end; ++it) {
            const std::string span = (*it)[1];
            std::smatch place;
            if (std::regex_match(span, place, kPlace)) {
                CheckPlace(symbol, place[1], std::stoi(place[2]));
                // A place uses up its symbol, so a second place needs a span of its own before it.
                // A bare path leaves the symbol as it was.
                symbol.clear();
            } else if (std::regex_match(span, kPath)) {
                CheckPath(span);
            } else {
                symbol = span;
            }
        }
    }

private:
    // True for a blank line, a heading, a table row, or a bulleted or numbered item. The marker of
    // a list item needs a space after it, so a wrapped line starting with -> continues the block.
    static bool StartsBlock(const std::string& line) {
        static const std::regex block(R"(^\s*($|#|\||[-*+] |[0-9]+\. ))");
        return std::regex_search(line, block);
    }

    void Report(const std::string& what) {
        problems_.push_back(documentName_ + ":" + std::to_string(docLine_) + ": " + what);
    }

    void CheckPath(const std::string& path) {
        ++counts_.paths;
        if (!std::filesystem::exists(root_ / path))
            Report("`" + path + "` does not exist" + NameFoundAt(root_, path));
    }

    // Tests run from the reference itself to the file's contents, and the first failure returns,
    // so one place yields at most one problem. The place is counted before any test, broken or
    // not.
    void CheckPlace(const std::string& symbol, const std::string& path, int line) {
        ++counts_.places;
        const std::string reference = "`" + symbol + "` at `" + path + ":" + std::to_string(line) + "`";
        std::smatch name;
        if (symbol.empty()) {
            return Report("`" + path + ":" + std::to_string(line) +
                          "` follows no code span naming what stands there");
        }
        // The match points into the caller's symbol, so Check may clear that only after this call
        // returns.
        if (!std::regex_search(symbol, name, kTrailingName)) {
            return Report(reference + ": `" + symbol + "` does not end in a name to look for");
        }
        const std::filesystem::path file = root_ / path;
        if (!std::filesystem::is_regular_file(file)) {
            return Report(reference + ": `" + path + "` does not exist" + NameFoundAt(root_, path));
        }
        const std::vector<std::string> lines = ReadLines(file);
        const int count = static_cast<int>(lines.size());
        if (line < 1 || line > count) {
            return Report(reference + ": the file has " + std::to_string(count) + " lines; " +
                          WhereElse(lines, name[1]));
        }
        for (int i = std::max(1, line - DocReferences::kSlack);
             i <= std::min(count, line + DocReferences::kSlack); ++i) {
            if (HasWord(lines[i - 1], name[1]))
                return;
        }
        Report(reference + ": no `" + std::string(name[1]) + "` within " +
               std::to_string(DocReferences::kSlack) + " lines of line " + std::to_string(line) + "; " +
               WhereElse(lines, name[1]));
    }

    std::string documentName_;
    const std::filesystem::path& root_;
    std::vector<std::string>& problems_;
    DocReferences::Counts& counts_;
    int docLine_ = 0;
    std::string symbol_;
};

}  // namespace

std::vector<std::string> DocReferences::Check(const std::filesystem::path& document,
                                              const std::filesystem::path& root, Counts* counts) {
    const std::optional<std::string> text = ReadText(document);
    if (!text) {
        // No line can be named here, so the message carries the path as given, and counts is left
        // untouched.
        return {document.string() + ": cannot be read"};
    }
    const std::string name = std::filesystem::relative(document, root).generic_string();
    return CheckText(*text, name, root, counts);
}

std::vector<std::string> DocReferences::CheckText(std::string_view markdown, std::string_view documentName,
                                                  const std::filesystem::path& root, Counts* counts) {
    std::vector<std::string> problems;
    Counts local;
    // Counts are added to what the caller's struct already holds, so one struct can total several
    // documents. Without one, they go to the local.
    LineChecker checker(documentName, root, problems, counts ? *counts : local);
    bool inFence = false;
    int number = 0;
    for (const std::string& line : SplitLines(markdown)) {
        // Fenced lines are numbered too, so reports match the real lines of the document.
        ++number;
        // Examples in fenced blocks are not places.
        if (line.rfind("```", 0) == 0) {
            inFence = !inFence;
        } else if (!inFence) {
            checker.Check(line, number);
        }
    }
    return problems;
}
