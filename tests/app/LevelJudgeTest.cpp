// The level tools: a level played headless keeps the real clock, files of
// lines and levels are refused with their reason, and the judge's report
// does not depend on how many processes made it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameRegistry.h"
#include "HeadlessLevel.h"
#include "LevelFile.h"
#include "LevelJudge.h"
#include "LinesFile.h"
#include "SharedContent.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "gameplay/HintSolver.h"
#include "level/LevelObj.h"

namespace {

// Gives each test an empty scratch folder for level and lines files, and keeps the log quiet
// meanwhile, as several tests provoke errors on purpose. TearDown turns the log on again for the
// tests that follow in the same process.
class LevelToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        dir_ = std::filesystem::temp_directory_path() / ("looline_tools_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        engine::Log::SetQuiet(false);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The name may contain folders, as in "Level/Level_1.json", so they are created first;
        // opening a file for writing does not make them.
        const auto path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }
    static LevelRequest Level(const char* text) {
        std::string error;
        // The result is dereferenced without a check and the error dropped, so pass only level
        // names that are known to parse.
        return *LevelRequest::Parse(text, error);
    }

    std::filesystem::path dir_;
};

TEST_F(LevelToolsTest, AHeadlessTimedLevelRunsItsClockOut) {
    // Loaded once for both plays, which borrow it through a plain pointer; it has to outlive them.
    auto shared = SharedContent::Load(LOOLINE_CONTENT_DIR);
    // The clock is read from the level as it is played, so a redesigned
    // level with a new clock keeps this test true.
    float clock = 0.0f;
    auto play = [&](double releaseAt) {
        // Each play gets its own save in memory, so the win of the first run cannot affect the
        // second.
        auto scratch = engine::KeyValueStore::OpenInMemory();
        engine::ScopedPlayerPrefs prefs(*scratch);
        HeadlessLevel::Options options;
        options.contentDir = LOOLINE_CONTENT_DIR;
        options.shared = shared.get();
        auto report = HeadlessLevel::Play(
            options, Level("mode:1"), [&clock, releaseAt](engine::World& world, engine::GameObject& level) {
                // This runs with the level already built, the first moment its clock can be read.
                // The value is stored in the enclosing test's variable, while the release time is
                // captured as a copy.
                if (const LevelObj* run = level.GetComponent<LevelObj>()) {
                    clock = run->timeLevelMode;
                }
                HintSolver::Play(world, level, HintSolver::HintLines(level), releaseAt);
            });
        // A failed session is reported here, and an empty report is returned so that the test can
        // go on to its own checks.
        EXPECT_TRUE(report && report->error.empty()) << (report ? report->error : "no session");
        return report ? *report : LevelRunner::Report{};
    };
    // This run has to come first: besides winning, it fills in `clock`, which the slow run takes
    // as its release time.
    const LevelRunner::Report quick = play(-1.0);
    EXPECT_EQ(quick.result, LevelResult::Win);
    // Stops the test here, since without a real clock the slow run would have nothing to run out.
    ASSERT_GT(clock, 1.0f) << "mode:1 is not a timed level";
    // Released only when the clock would show 00:00: the clock reports its
    // time-out with a second left, before the line is drawn.
    const LevelRunner::Report slow = play(clock);
    EXPECT_EQ(slow.result, LevelResult::Lose);
    EXPECT_EQ(slow.loseReason, "TimeUp");
    // With a clock of 60 seconds, for example, the loss would have to come between 58.9 and 59.1.
    EXPECT_NEAR(slow.decided, clock - 1.0, 0.1);
}

TEST_F(LevelToolsTest, ALevelWithoutAFileOrWithABadOneIsRefusedWithItsReason) {
    // The component types have to be known before levels are checked; otherwise LevelObj in the
    // second file would be as unknown as the made-up type in the first.
    GameRegistry::RegisterAll();
    Write("Level/Level_1.json", R"({"root": {"components": [{"type": "NoSuchComponent"}]}})");
    Write("Level/Level_2.json", R"({"root": {"components": [{"type": "LevelObj"}]}})");
    engine::ResourceStore resources(dir_);
    struct Case {
        const char* level;
        const char* expected;
    };
    // The first two cases have a file that is refused for what is in it, and the refusal must name
    // the component or the file. The last two have no file in the scratch folder at all.
    for (const Case& c : std::vector<Case>{{"normal:1", "NoSuchComponent"},
                                           {"normal:2", "Level/Level_2.json: "},
                                           {"normal:91", "has no file"},
                                           {"mode:3", "LevelMode_3.json"}}) {
        const std::string refusal = LevelFile::Refusal(resources, Level(c.level));
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << c.level << ": " << refusal;
    }
    engine::ResourceStore shipped(LOOLINE_CONTENT_DIR);
    // The counterpart to the cases above: a level that ships with the game must give no refusal.
    EXPECT_EQ(LevelFile::Refusal(shipped, Level("bonus:12")), "");
}

TEST_F(LevelToolsTest, ALinesFileIsReadOrRefusedWithItsPath) {
    struct Case {
        const char* text;
        const char* expected;  // empty: read
    };
    // The numbers in a path count from zero, so /lines/0/1 is the second point of the first line.
    // Size is caught in two places: 1e400 does not fit a double and fails while the text is
    // parsed, whereas 1e39 parses as a double, though it is beyond a float's range of about
    // 3.4e38, and is refused like 1e7 for lying outside the world.
    const std::vector<Case> cases{
        {R"({"lines": [[[-1.2, -1.55], [-1.2, 2]], [[1.2, -1.55], [1.2, 2]]]})", ""},
        {"not json", "is not JSON"},
        {R"({"lines": [[[0, 0], [1e400, 2]]]})", "number overflow"},
        {R"({"line": []})", "/lines: expected an array"},
        {R"({"lines": []})", "no line to draw"},
        {R"({"lines": [[]]})", "/lines/0: expected a list"},
        {R"({"lines": [[[0, 0], [1]]]})", "/lines/0/1: expected [x, y]"},
        {R"({"lines": [[[0, 0], ["a", 1]]]})", "/lines/0/1: expected [x, y]"},
        {R"({"lines": [[[0, 0], [1e7, 2]]]})", "outside the world"},
        {R"({"lines": [[[0, 0], [1e39, 2]]]})", "outside the world"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto lines = LinesFile::Read(Write("lines.json", c.text), error);
        if (std::string(c.expected).empty()) {
            ASSERT_TRUE(lines) << error;
            EXPECT_EQ(lines->size(), 2u);
        } else {
            EXPECT_FALSE(lines) << c.text;
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
            // Whatever the reason, the message must also name the file, so that the user knows
            // which one to correct.
            EXPECT_NE(error.find("lines.json"), std::string::npos) << error;
        }
    }
    std::string error;
    EXPECT_FALSE(LinesFile::Read(dir_ / "missing.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST_F(LevelToolsTest, TheJudgesReportIsTheSameInOneProcessOrSeveral) {
    // Runs the judge with the given number of jobs and splits its output, which holds one JSON
    // record on each line. Messages go to a separate stream and are handed back to be compared as
    // well.
    auto judge = [](int jobs, std::string& errors) {
        LevelJudge::Options options;
        options.contentDir = LOOLINE_CONTENT_DIR;
        options.levels = {"normal:1", "normal:2", "mode:1"};
        options.jobs = jobs;
        std::ostringstream out;
        std::ostringstream err;
        LevelJudge(options).Run(out, err);
        errors = err.str();
        std::istringstream lines(out.str());
        std::vector<nlohmann::json> records;
        for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::json::parse(line));
        return records;
    };
    std::string errorsAlone;
    std::string errorsShared;
    std::vector<nlohmann::json> alone = judge(1, errorsAlone);
    std::vector<nlohmann::json> shared = judge(3, errorsShared);
    // One record for each of the three levels and a last one with the totals. The checks below
    // index into them, so a wrong count stops the test.
    ASSERT_EQ(alone.size(), 4u);
    ASSERT_EQ(shared.size(), 4u);
    // The time the judging took is the one figure allowed to differ.
    for (auto* records : {&alone, &shared}) {
        // A reference into the record itself, so the erasing below really removes the two timing
        // figures before the records are compared.
        nlohmann::json& totals = records->back()["totals"];
        const double cpu = totals["cpu_seconds"];
        EXPECT_GT(cpu, 0.0);
        // The ratio is game seconds played for each second of CPU time. The tolerance leaves room
        // for rounded figures and grows with the ratio: at 40 it is 0.05 + 0.4 = 0.45.
        EXPECT_NEAR(totals["real_time_ratio"].get<double>(), totals["game_seconds"].get<double>() / cpu,
                    0.05 + 0.01 * totals["real_time_ratio"].get<double>());
        totals.erase("cpu_seconds");
        totals.erase("real_time_ratio");
    }
    // Compared as text and by position, so the levels must also come out in the same order,
    // whichever process finishes first. Object keys are kept sorted by the JSON library and cannot
    // cause a difference.
    for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(alone[i].dump(), shared[i].dump()) << i;
    EXPECT_EQ(errorsAlone, errorsShared);
    const auto& records = alone;
    EXPECT_EQ(records[0]["level"], "normal:1");
    EXPECT_EQ(records[0]["result"], "Win");
    EXPECT_EQ(records[0]["jitter"]["copies"], LevelJudge::JITTER_COPIES);
    EXPECT_FALSE(records[0]["baselines"]["straight"]["required"].get<bool>())
        << "a tutorial may be won directly";
    EXPECT_TRUE(records[2].contains("clock"));
    // The timed level must be lost on the clock when its route is drawn slowly.
    EXPECT_EQ(records[2]["clock"]["slow_route"], "TimeUp");
    const nlohmann::json& totals = records[3]["totals"];
    EXPECT_EQ(totals["levels"], 3);
    // Every level is played at least by its hint and the jittered copies,
    // and the hint's own run is among the seconds played.
    EXPECT_GE(totals["plays"].get<int>(), 3 * (1 + LevelJudge::JITTER_COPIES));
    double hintSeconds = 0.0;
    // Only the first three records are levels; the fourth holds the totals.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(records[i].contains("_game_seconds")) << "the tally stays out of the level's record";
        hintSeconds += records[i]["seconds"].get<double>();
    }
    // Strictly greater, because the total also counts the jittered copies and not just the one
    // hint run of each level.
    EXPECT_GT(totals["game_seconds"].get<double>(), hintSeconds);
}

}  // namespace
