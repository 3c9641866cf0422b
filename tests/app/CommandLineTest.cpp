/*
 * Checks command line parsing from the outside: which argument lists become options, and which are
 * refused with a non-zero exit code and a short printed reason. Both tests go through one helper
 * that builds an argv, captures what the parser prints and hands back its result, so a case is
 * just a list of arguments and what to expect. One test walks a table of bad values, the other
 * takes values at or inside the limits those refusals name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

// Parses the arguments after the program name; the exit code of a refusal.
std::optional<AppOptions> Parse(std::vector<std::string> args, int& exitCode, std::string& printed) {
    args.insert(args.begin(), "looline");
    // These pointers lead into the strings of `args`, so the program name has to be inserted
    // before them; growing the vector afterwards could leave them dangling.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    auto options = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), exitCode);
    // Both streams are joined, so a case holds whichever of them the message goes to.
    printed = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    return options;
}

}  // namespace

TEST(CommandLineTest, RefusesValuesThatCannotBeMeantWithAShortMessage) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--screenshot", "a.png", "--after", "nan"}, "expected seconds from 0 to 3600"},
        {{"--screenshot", "a.png", "--after", "1e309"}, "expected seconds from 0 to 3600"},
        {{"--screenshot", "a.png", "--after", "-1"}, "expected seconds from 0 to 3600"},
        {{"--screenshot", "a.png", "--after", "inf"}, "expected seconds from 0 to 3600"},
        {{"--solve", "--release-at", "nan"}, "expected seconds from 0 to 600"},
        {{"--solve", "--release-at", "-inf"}, "expected seconds from 0 to 600"},
        {{"--solve", "--release-at", "1e309"}, "expected seconds from 0 to 600"},
        {{"--solve", "--release-at", "601"}, "expected seconds from 0 to 600"},
        {{"--frame-rate", "nan"}, "expected frames a second from 1 to 1000"},
        {{"--frame-rate", "inf"}, "expected frames a second from 1 to 1000"},
        {{"--frame-rate", "0.5"}, "expected frames a second from 1 to 1000"},
        {{"--frame-rate", "60fps"}, "expected frames a second from 1 to 1000"},
        {{"--data-dir", ""}, "expected a folder"},
    };
    for (const auto& c : cases) {
        // The last argument is the refused value, so a failure names its case.
        SCOPED_TRACE(c.args.back());
        int exitCode = 0;
        std::string printed;
        EXPECT_FALSE(Parse(c.args, exitCode, printed));
        EXPECT_NE(exitCode, 0);
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        EXPECT_LT(printed.size(), 400u) << "a short message: " << printed;
    }
}

TEST(CommandLineTest, AcceptsTheValuesItRefusesTheNeighboursOf) {
    int exitCode = 0;
    std::string printed;
    auto options =
        Parse({"--data-dir", "/tmp/p1", "--screenshot", "a.png", "--after", "3600"}, exitCode, printed);
    ASSERT_TRUE(options) << printed;
    // The upper ends belong to the ranges: 3600 here and 600 and 1000 below are accepted, while
    // 601 is refused above.
    EXPECT_DOUBLE_EQ(options->after, 3600.0);
    EXPECT_EQ(options->dataDir, "/tmp/p1");
    EXPECT_TRUE(Parse({"--after", "0.5"}, exitCode, printed));
    options = Parse({"--solve", "--release-at", "600", "--frame-rate", "1000"}, exitCode, printed);
    ASSERT_TRUE(options) << printed;
    EXPECT_DOUBLE_EQ(options->releaseAt, 600.0);
    EXPECT_DOUBLE_EQ(options->frameRate, 1000.0);
}
