// The places docs/flows.md names stay where it says, and the check finds
// each way a place goes wrong.

#include "DocReferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Puts each problem on its own line for the failure output.
std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += problem + "\n";
    return text;
}

// After a move, each broken place says where its name went: fix the line in
// docs/flows.md (or the name, if the code changed) and run `ctest -R FlowsDoc`.
TEST(FlowsDoc, EveryPlaceItNamesStandsWhereItSays) {
    const std::filesystem::path root = LOOLINE_SOURCE_DIR;
    DocReferences::Counts counts;
    const std::vector<std::string> problems = DocReferences::Check(root / "docs" / "flows.md", root, &counts);
    // Checks the real document against the real tree, so moving code that docs/flows.md names can
    // fail this test without any change to the checker.
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    EXPECT_GT(counts.places, 0) << "no `path:line` span was recognised; the check would pass on anything";
}

class DocReferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("looline_doc_refs_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "src" / "level");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a test reads it.
        std::ofstream(root_ / "src" / "level" / "Run.cpp") << "#include \"Run.h\"\n"
                                                              "\n"
                                                              "void Run::Start() {\n"
                                                              "    EmitEvent(END_GAME);\n"
                                                              "}\n"
                                                              "\n"
                                                              "\n"
                                                              "\n"
                                                              "void Run::Stop() {}\n";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
};

// One markdown snippet and its expected outcome. The snippet may hold a line break, for the cases
// about wrapping and list items.
struct Case {
    const char* name;
    const char* line;
    const char* problem;  // a part of the one problem expected; empty: none
};

TEST_F(DocReferencesTest, FindsEachWayAPlaceGoesWrong) {
    const std::vector<Case> cases = {
        {"on its line", "`Run::Start` at `src/level/Run.cpp:3` emits", ""},
        {"an event on the line", "`END_GAME` (\"endGame\") at `src/level/Run.cpp:4`", ""},
        {"within the slack", "`Run::Start()` at `src/level/Run.cpp:5`", ""},
        {"two on a line", "`Run::Start` `src/level/Run.cpp:3`, then `Run::Stop` `src/level/Run.cpp:9`", ""},
        {"wrapped onto the next line", "`Run::Start`\nat `src/level/Run.cpp:3`", ""},
        {"a path alone", "see `src/level/Run.cpp` and `src/level`", ""},
        {"prose that looks like a path", "drag `a/b:3` or `Run:3`", ""},
        {"moved away", "`Run::Stop` at `src/level/Run.cpp:3`",
         "no `Stop` within 2 lines of line 3; it is on line 9"},
        {"a name that went", "`Run::Pause` at `src/level/Run.cpp:3`", "it is not in the file"},
        {"part of a longer name", "`Run::Star` at `src/level/Run.cpp:3`", "no `Star`"},
        {"past the end", "`Run::Stop` at `src/level/Run.cpp:40`", "the file has 9 lines; it is on line 9"},
        {"line zero", "`Run::Start` at `src/level/Run.cpp:0`", "the file has 9 lines"},
        {"a missing file", "`Run::Start` at `src/level/Gone.cpp:3`", "`src/level/Gone.cpp` does not exist"},
        {"a missing path", "see `src/gameplay/Gone.h`", "`src/gameplay/Gone.h` does not exist"},
        {"a file that moved", "`Run::Start` at `src/Run.cpp:3`",
         "a file of that name is at src/level/Run.cpp"},
        {"no symbol before it", "at `src/level/Run.cpp:3`", "follows no code span naming what stands there"},
        {"a symbol of the item before", "1. `Run::Start`\n2. at `src/level/Run.cpp:3`",
         "follows no code span"},
        {"a symbol that is no name", "`->` at `src/level/Run.cpp:3`", "does not end in a name"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = DocReferences::CheckText(c.line, "docs/x.md", root_);
        // Compared as a string, because comparing the char pointers would test addresses and not
        // text.
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ":\n" << Joined(problems);
            continue;
        }
        // Exactly one problem is expected, so a case that sets off a second report fails too.
        // ASSERT leaves the test at once, which keeps problems[0] from being read on an empty
        // list; the cases after it are then not run.
        ASSERT_EQ(1u, problems.size()) << c.name << ":\n" << Joined(problems);
        // rfind with position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(0u, problems[0].rfind("docs/x.md:", 0)) << c.name << ": " << problems[0];
        EXPECT_NE(std::string::npos, problems[0].find(c.problem)) << c.name << ": " << problems[0];
    }
}

TEST_F(DocReferencesTest, NamesTheDocumentLineAndSkipsFencedExamples) {
    const std::string markdown =
        "# Flows\n"
        "```\n"
        "`Run::Gone` at `src/level/Run.cpp:3`\n"
        "```\n"
        "`Run::Start` at `src/level/Run.cpp:3`\n"
        "`Run::Gone` at `src/level/Run.cpp:3`\n";
    const std::vector<std::string> problems = DocReferences::CheckText(markdown, "docs/x.md", root_);
    ASSERT_EQ(1u, problems.size()) << Joined(problems);
    EXPECT_EQ(0u, problems[0].rfind("docs/x.md:6: `Run::Gone` at `src/level/Run.cpp:3`", 0)) << problems[0];
}

// A document that cannot be opened must yield a problem, since an empty list would read as a
// document with nothing broken.
TEST(DocReferences, AnUnreadableDocumentIsAProblem) {
    const std::vector<std::string> problems = DocReferences::Check(
        std::filesystem::path(LOOLINE_SOURCE_DIR) / "docs" / "missing.md", LOOLINE_SOURCE_DIR);
    ASSERT_EQ(1u, problems.size());
    EXPECT_NE(std::string::npos, problems[0].find("cannot be read"));
}

}  // namespace
