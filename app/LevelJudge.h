#pragma once

#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/HintSolver.h"
#include "judge/LayoutRules.h"

class SharedContent;
struct LevelRequest;

// --check-levels: every shipped level judged through the real flow, one
// JSON line each and the totals last (docs/cli.md). A level passes when
// its hint wins, a moving level wins over at least a quarter of its traps'
// cycle, no baseline it must defeat wins at any release moment of that
// sweep, jittered hints win at least 60% of the time, a timed level's
// clock allows 1.25-1.6 times what a person following the hint needs and
// runs out on a slow route, and its layout keeps every rule. Levels listed in
// content/Level/not_yet_designed.json are reported as such instead of
// failing. Levels are judged in several processes, each loading the
// content once; the output is in level order whatever the processes did.
class LevelJudge {
public:
    static constexpr double SWEEP_STEP = 0.1;
    static constexpr double LONGEST_SWEEP = 24.0;  // seconds of a cycle swept at most
    static constexpr double SWEPT_CYCLES = 2.0;    // cycles the careful baseline's ground is taken over
    static constexpr double LEAST_WINDOW = 0.25;   // of the cycle
    static constexpr double LEAST_JITTER_RATE = 0.6;
    static constexpr float JITTER = 0.15f;
    static constexpr int JITTER_COPIES = 20;
    static constexpr double LEAST_CLOCK_RATIO = 1.25;
    static constexpr double MOST_CLOCK_RATIO = 1.6;
    // A person following a timed level's hint: each leg drawn at 5 units a
    // second, the first after 1 s to find the runner on a screen just
    // shown, every later one after 0.6 s to find it where its last leg (or
    // a teleport) left it.
    static constexpr float PERSON_DRAW_SPEED = 5.0f;
    static constexpr double PERSON_FIRST_PAUSE = 1.0;
    static constexpr double PERSON_PAUSE = 0.6;
    static constexpr HintSolver::Pace PERSON_PACE{PERSON_DRAW_SPEED, PERSON_FIRST_PAUSE, PERSON_PAUSE};
    static constexpr int LAST_TUTORIAL = 10;
    // A rock past the tutorials is a tool the puzzle needs: without it the
    // hint may win at no more than this share of the release moments.
    static constexpr double MOST_WINS_WITHOUT_ROCK = 0.0;
    static constexpr std::size_t MOST_ASSIGNMENTS = 4;
    static constexpr const char* NOT_YET_DESIGNED = "Level/not_yet_designed.json";

    struct Options {
        std::filesystem::path contentDir;
        std::vector<std::string> levels;  // "normal:3", ...
        int jobs = 1;
    };

    explicit LevelJudge(Options options);
    // Prints the report; 0 when no level breaks a rule.
    int Run(std::ostream& out, std::ostream& err);

    // One level, judged in this process with `shared` content.
    nlohmann::json Judge(const std::string& level, SharedContent& shared);

private:
    struct Play;
    // What the plays of one level cost: seconds of play simulated.
    struct Tally {
        double seconds = 0.0;
        int plays = 0;
    };
    Play Counted(Play play);
    nlohmann::json JudgeLoaded(const std::string& level, SharedContent& shared);
    nlohmann::json RockLeftOut(SharedContent& shared, const LevelRequest& request,
                               const HintSolver::Lines& hint, const std::vector<double>& moments,
                               double timeout);
    std::vector<nlohmann::json> JudgeAll();
    std::vector<nlohmann::json> JudgeInProcesses();
    std::vector<LayoutRules::HudElement> Hud(SharedContent& shared);
    bool ReadNotYetDesigned(std::string& error);
    std::vector<std::size_t> HeaviestFirst() const;
    static Tally TakeCost(std::vector<nlohmann::json>& records);
    static void AddCost(nlohmann::json& totals, const Tally& cost, double cpu);
    void AddLikeness(std::vector<nlohmann::json>& records) const;
    nlohmann::json Totals(const std::vector<nlohmann::json>& records) const;

    Options options_;
    std::set<std::string> notYetDesigned_;
    std::vector<LayoutRules::HudElement> hud_;
    bool hudRead_ = false;
    Tally tally_;
};
