/*
 * Judges the levels in options_.levels by playing them headless again and again, and writes one
 * JSON record for each, then a line of totals. Run starts the work, JudgeAll does it here or in
 * forked workers, and Judge checks the file before JudgeLoaded measures the level. A rule that
 * fails adds its name to the record's "broken" array, from which Run derives the status. Keys that
 * start with an underscore only carry figures between these steps, so TakeCost and AddLikeness
 * have to take them out before Run prints the records.
 */
#include "LevelJudge.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>

#include "GameSession.h"
#include "HeadlessLevel.h"
#include "LevelFile.h"
#include "SharedContent.h"
#include "data/Constants.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiText.h"
#include "gameplay/Character.h"
#include "gameplay/HintSolver.h"
#include "gameplay/RockMove.h"
#include "judge/BaselinePlanner.h"
#include "judge/LevelLikeness.h"
#include "judge/LevelSurvey.h"
#include "judge/ReleaseWindow.h"
#include "level/LevelObj.h"
#include "level/LevelRequest.h"
#include "ui/screens/UIGamePlay.h"

using nlohmann::json;
using Lines = HintSolver::Lines;

namespace {

// Divided by a power of ten, so 4.858 prints as 4.858.
double Round(double value, int digits = 3) {
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

// FNV-1a: the jitter of a level depends on its name alone.
std::uint32_t SeedOf(const std::string& level) {
    // The product wraps at 32 bits, as the hash expects. The cast matters where char is signed: a
    // byte above 127 would otherwise be sign-extended and change the upper bits.
    std::uint32_t hash = 2166136261u;
    for (char c : level) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// A small generator of our own, so the copies are the same on every platform.
class Jitter {
public:
    // Shifts and xors of 0 give 0 again, so a zero state would repeat forever; a zero seed becomes
    // 1 instead.
    explicit Jitter(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never 0 and stays below 2^32, so the result lies strictly between 0 and 1.
        return static_cast<double>(state_) / 4294967296.0;
    }
    // The inner points of every line moved by up to `radius`, evenly over the disc.
    Lines Copy(const Lines& lines, float radius) {
        Lines copy = lines;
        for (auto& line : copy) {
            // Both ends of a line stay where they are, and a line of two points comes back
            // unchanged. Writing i + 1 < size, not i < size - 1, keeps an empty line from wrapping
            // the unsigned size.
            for (std::size_t i = 1; i + 1 < line.size(); ++i) {
                const double angle = Next() * 2.0 * 3.14159265358979;
                // The square root evens out the area: a draw of 0.25 gives half the radius, and
                // that inner disc holds a quarter of the whole. The angle is drawn before the
                // radius; swapping the two calls would change every copy a seed yields.
                const double r = radius * std::sqrt(Next());
                line[i] += engine::Vec2{static_cast<float>(r * std::cos(angle)),
                                        static_cast<float>(r * std::sin(angle))};
            }
        }
        return copy;
    }

private:
    std::uint32_t state_;
};

// User and system time of this process and of the workers it waited for.
double CpuSeconds() {
    double seconds = 0.0;
    // A failed getrusage adds nothing, so the sum may come out short but the judging goes on.
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        if (getrusage(who, &usage) != 0)
            continue;
        for (const timeval& t : {usage.ru_utime, usage.ru_stime}) seconds += t.tv_sec + t.tv_usec * 1e-6;
    }
    return seconds;
}

// A timed level may name a slower way through it, drawn by an inactive
// object "SlowRoute" (docs/levels.md), that must run out of time.
Lines SlowRoute(engine::GameObject& level) {
    // Only direct children are looked at, and the first with the name is taken. An empty result
    // makes JudgeLoaded derive its slow run from the hint.
    for (engine::GameObject* child : level.Children()) {
        if (child->Name() == "SlowRoute")
            return HintSolver::LinesBelow(*child);
    }
    return {};
}

json LinesJson(const Lines& lines) {
    // Both levels start as arrays because a default json is null: a level without lines must print
    // [] and not null. Each point becomes an [x, y] pair.
    json out = json::array();
    for (const auto& line : lines) {
        json points = json::array();
        for (engine::Vec2 p : line) points.push_back({Round(p.x), Round(p.y)});
        out.push_back(points);
    }
    return out;
}

}  // namespace

// One play of a level on a fresh save: the lines (the level's own hint
// when empty), the last released at `releaseAt` (as early as possible
// when negative).
struct LevelJudge::Play {
    // False when no session could be opened. A play that ran can still carry an error from its
    // report, so callers that need a valid result test both.
    bool ran = false;
    std::string error;
    bool won = false;
    std::string reason;
    double seconds = 0.0;
    double decided = -1.0;
    // Reported by HintSolver::Play; the first play's value is where the sweep of release moments
    // begins.
    double releasedAt = 0.0;
    // The world's clock at the end of the play, which Counted adds to the tally.
    double played = 0.0;
    // Lets the baselines tell lines that never reached a character's goal state from lines that
    // were drawn and lost.
    bool drawn = true;  // every Normal character got its line

    // `before` runs inside the solver, ahead of the lines being read or drawn, so it can survey
    // the untouched level, change it or step the world. Without fullFlow the run stops at the
    // decision, which is all the repeated plays need.
    static Play Run(SharedContent& shared, const LevelRequest& request, const Lines* lines, double releaseAt,
                    bool fullFlow, double timeout,
                    const std::function<void(engine::World&, engine::GameObject&)>& before = {},
                    const HintSolver::Pace& pace = HintSolver::Pace{}) {
        Play play;
        // Each play gets its own empty store as PlayerPrefs, so progress made in one cannot alter
        // the next. The store is declared before prefs and therefore outlives it.
        auto scratch = engine::KeyValueStore::OpenInMemory();
        engine::ScopedPlayerPrefs prefs(*scratch);
        HeadlessLevel::Options options;
        options.contentDir = shared.ContentDir();
        options.dataDir = "";
        options.shared = &shared;
        options.stopAtDecision = !fullFlow;
        options.checkFile = false;  // the judge checked it once
        options.resultTimeout = timeout;
        LevelRunner::Solver solver = [&](engine::World& world, engine::GameObject& level) {
            if (before)
                before(world, level);
            // Null and empty differ here: null takes the level's own hint, while a pointer to an
            // empty set draws nothing, as the trap sweep wants.
            const Lines drawnLines = lines ? *lines : HintSolver::HintLines(level);
            // Drawing runs the world, and the level may be destroyed meanwhile. The Ref then turns
            // false, and `level` must not be touched again.
            engine::Ref<engine::GameObject> alive(&level);
            play.releasedAt = HintSolver::Play(world, level, drawnLines, releaseAt, pace).releasedAt;
            if (!alive)
                return;
            // One Normal character still without isDraw is enough to clear `drawn`. It stays true
            // when the level has gone or has no LevelObj.
            if (auto* run = level.GetComponent<LevelObj>()) {
                for (const auto& character : run->characterList) {
                    if (character && character->characterType == CharacterType::Normal &&
                        !character->isDraw) {
                        play.drawn = false;
                    }
                }
            }
        };
        auto report = HeadlessLevel::Play(options, request, solver);
        if (!report) {
            play.error = "no session could be opened";
            return play;
        }
        play.ran = true;
        play.error = report->error;
        play.won = report->Passed();
        play.reason = report->loseReason;
        play.seconds = report->seconds;
        play.decided = report->decided;
        play.played = report->played;
        return play;
    }
};

LevelJudge::LevelJudge(Options options) : options_(std::move(options)) {}

std::vector<LayoutRules::HudElement> LevelJudge::Hud(SharedContent& shared) {
    if (hudRead_)
        return hud_;
    // Set before anything can fail: if the session or the template is missing, the empty list is
    // kept and later calls do not try again.
    hudRead_ = true;
    auto scratch = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs(*scratch);
    GameSession::Options options;
    options.windowed = false;
    options.contentDir = shared.ContentDir();
    options.shared = &shared;
    auto session = GameSession::Open(options);
    auto screen = session ? shared.Resources().Load("UI/GamePlay") : nullptr;
    if (!screen)
        return hud_;
    engine::GameObject& root = screen->Instantiate(session->GetWorld());
    // Used only for comparing with the root's direct children below, so a timer nested deeper
    // would not be marked.
    const engine::GameObject* timer = nullptr;
    if (auto* hud = root.GetComponent<UIGamePlay>(); hud && hud->TxtTimeLevelMode()) {
        timer = &hud->TxtTimeLevelMode()->Object();
    }
    // Canvas pixels (1080 x 1920, y down) over the level's view, 10 units high.
    const engine::Bounds view = LayoutRules::VIEW;
    // The two y axes run opposite ways, hence the subtraction from view.max.y. Pixel (540, 0)
    // lands in the middle of the top edge, and py 1920 on the bottom edge.
    auto world = [&](float px, float py) {
        return engine::Vec2{view.min.x + px / 1080.0f * (view.max.x - view.min.x),
                            view.max.y - py / 1920.0f * (view.max.y - view.min.y)};
    };
    for (engine::GameObject* child : root.Children()) {
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (!rect || !child->GetComponent<engine::UiGraphic>())
            continue;
        const engine::Rect r = rect->CanvasRect();
        // The rect's lower edge, r.y + r.h, has the smaller world y, so `a` is the lower left
        // corner and `b` the upper right. A strip 192 pixels high comes out 1 unit high.
        const engine::Vec2 a = world(r.x, r.y + r.h);
        const engine::Vec2 b = world(r.x + r.w, r.y);
        hud_.push_back({child->Name(), {a, b}, child == timer});
    }
    return hud_;
}

// A name that does not parse and a template that is refused both come back as a finished record
// under the rule "load", so one bad level does not stop the others from being judged.
json LevelJudge::Judge(const std::string& level, SharedContent& shared) {
    std::string error;
    auto request = LevelRequest::Parse(level, error);
    json record{{"level", level}};
    if (!request) {
        record["broken"] = {"load"};
        record["error"] = error;
        return record;
    }
    record["file"] = LevelFile::KeyOf(*request) + ".json";
    if (std::string refused = LevelFile::Refusal(shared.Resources(), *request); !refused.empty()) {
        record["broken"] = {"load"};
        record["error"] = refused;
        return record;
    }
    // Cleared for each level, so the two figures below are this level's alone. A level refused
    // above has neither key, and TakeCost counts it as zero.
    tally_ = {};
    json judged = JudgeLoaded(level, shared);
    judged["_game_seconds"] = tally_.seconds;
    judged["_plays"] = tally_.plays;
    return judged;
}

// Plays are wrapped in this call so that the tally sees them; one started without it would be
// missing from "plays" and "game_seconds".
LevelJudge::Play LevelJudge::Counted(Play play) {
    tally_.seconds += play.played;
    ++tally_.plays;
    return play;
}

// Expects a name that parses and a template that Refusal accepted, as Judge has checked: the
// parsed request is dereferenced without a test.
json LevelJudge::JudgeLoaded(const std::string& level, SharedContent& shared) {
    std::string parseError;
    const LevelRequest request = *LevelRequest::Parse(level, parseError);
    json record{{"level", level}, {"file", LevelFile::KeyOf(request) + ".json"}};
    json broken = json::array();
    // Tutorials are excused from the rock rule and from all three baselines, bonus levels only
    // from the careful baseline.
    const bool tutorial = request.type == LevelType::Normal && request.number <= LAST_TUTORIAL;
    const bool bonus = request.type == LevelType::Bonus;

    // The hint at its own pace, through the whole end-of-level path.
    LevelSurvey survey;
    Lines hint;
    Lines slowRoute;
    // The level exists only while a play runs, so the survey, the hint and the slow route are
    // taken from inside this one; the later steps work from them. Null lines and a negative
    // release time mean the level's own hint, let go as early as possible.
    Play first = Counted(
        Play::Run(shared, request, nullptr, -1.0, true, 60.0, [&](engine::World&, engine::GameObject& root) {
            survey = LevelSurvey::Take(root);
            hint = HintSolver::HintLines(root);
            slowRoute = SlowRoute(root);
        }));
    // Nothing more can be measured without a valid first play. The record leaves without "layout"
    // and "_shapes", and AddLikeness passes over it for that reason.
    if (!first.ran || !first.error.empty()) {
        record["broken"] = {"load"};
        record["error"] = first.error;
        return record;
    }
    record["result"] = first.won ? "Win" : "Lose";
    record["reason"] = first.reason;
    record["seconds"] = Round(first.seconds);
    record["hint"] = LinesJson(hint);
    if (hint.empty())
        broken.push_back("hint");
    // CheckLines answers with the reason for a refusal, or an empty text. When it refuses, the
    // result of the play is not looked at.
    if (std::string refused = HintSolver::CheckLines(hint); !refused.empty()) {
        record["hint_refused"] = refused;
        broken.push_back("hint");
    } else if (!first.won) {
        broken.push_back("hint");
    }
    // The limit for the replays leaves four seconds beyond the level's own clock and is never
    // under eight: a timeLevelMode of 10 gives 14, and 0 gives 8.
    const double timeout = std::max(8.0, static_cast<double>(survey.timeLevelMode) + 4.0);

    // Where the traps go, for the careful baseline: over two cycles, as a
    // slow shot in a long lane is still on its way when the next is fired,
    // and the first cycle alone never sees the far end of its lane.
    const double cycle = survey.Cycle();
    const bool moving = cycle > 0.0;
    // A cycle longer than LONGEST_SWEEP is tried only in part. The steps, the window share and the
    // trap sweep below all go by this shortened length.
    const double swept = std::min(cycle, LONGEST_SWEEP);
    // Begins with the traps as surveyed, which is all the planner gets when nothing moves.
    std::vector<engine::Bounds> sweptAreas = survey.traps;
    if (moving) {
        Lines none;
        Counted(Play::Run(shared, request, &none, -1.0, false, 0.0,
                          [&](engine::World& world, engine::GameObject& root) {
                              engine::Ref<engine::GameObject> alive(&root);
                              // No line is drawn in this play; the callback itself steps the world
                              // and gathers every trap's box at each step. `alive` ends the loop
                              // if the level is destroyed on the way.
                              for (double t = 0.0; t < SWEPT_CYCLES * swept && alive; t += SWEEP_STEP) {
                                  for (const engine::Bounds& box : LevelSurvey::TrapsNow(world))
                                      sweptAreas.push_back(box);
                                  world.RunFor(SWEEP_STEP);
                              }
                          }));
    }

    // The release moments: one cycle of the traps from the earliest release.
    const double from = std::ceil(first.releasedAt / SWEEP_STEP - 1e-6) * SWEEP_STEP;
    // `from` is the first release rounded up to a whole step. Taking off 1e-6 first keeps a time
    // already on a step there: a quotient of 3.0000000001 gives 3, not 4.
    std::vector<double> moments;
    const int steps = moving ? std::max(1, static_cast<int>(std::lround(swept / SWEEP_STEP))) : 1;
    // The last moment is one step short of a full sweep, because a whole cycle later the traps
    // stand as they did at the start. Without moving traps there is a single moment, -1, the
    // earliest release.
    for (int k = 0; k < steps; ++k) moments.push_back(moving ? from + k * SWEEP_STEP : -1.0);
    record["moving"] = moving;
    // Stays -1 when nothing moves, so the jittered copies are then released as early as possible.
    double best = -1.0;
    if (moving) {
        std::vector<bool> wins;
        std::string pattern;
        for (double at : moments) {
            Play play = Counted(Play::Run(shared, request, &hint, at, false, timeout));
            wins.push_back(play.won);
            pattern += play.won ? '1' : '0';
        }
        const auto [start, length] = ReleaseWindow::Longest(wins, swept >= cycle);
        const double window = length * SWEEP_STEP;
        // The middle of the longest winning run, with the index wrapped past the end: with 10
        // moments, a start of 8 and a length of 4, (8 + 2) % 10 picks moment 0. Without a win it
        // falls back to the first moment.
        best = length > 0 ? moments[(start + length / 2) % steps] : from;
        record["cycle"] = Round(cycle, 1);
        record["release"] = {{"from", Round(from)},      {"step", SWEEP_STEP},
                             {"swept", Round(swept, 1)}, {"wins", pattern},
                             {"window", Round(window)},  {"window_share", Round(window / swept)},
                             {"best", Round(best)}};
        // The window is held against the time swept, not the full cycle. The 1e-9 lets a window
        // exactly at the limit pass despite rounding.
        if (window + 1e-9 < LEAST_WINDOW * swept)
            broken.push_back("window");
    }

    const bool hasRock = std::any_of(survey.pieces.begin(), survey.pieces.end(),
                                     [](const LevelSurvey::Piece& piece) { return piece.kind == "rock"; });
    if (hasRock && !tutorial) {
        record["rock"] = RockLeftOut(shared, request, hint, moments, timeout);
        // The share compared here was already rounded to three digits by RockLeftOut, so the
        // verdict agrees with the printed figure.
        if (record["rock"]["share_won"].get<double>() > MOST_WINS_WITHOUT_ROCK + 1e-9)
            broken.push_back("rock_not_needed");
    }

    // Baselines, each over the same moments; one win is enough to fail.
    BaselinePlanner planner(survey, sweptAreas);
    // Every kind of baseline goes through this same list, so their results can be compared.
    const auto assignments = planner.Assignments(MOST_ASSIGNMENTS);
    json baselines = json::object();
    for (auto kind :
         {BaselinePlanner::Kind::Straight, BaselinePlanner::Kind::Walls, BaselinePlanner::Kind::Careful}) {
        json entry{{"won", false}, {"plays", 0}};
        int plays = 0;
        // Tells how far this kind got: "no_path" until some assignment gives lines that CheckLines
        // accepts, then "drawn", or "not_completed" if a character was left without its line. A
        // later assignment overwrites it, and a win ends the search.
        std::string lines = "no_path";
        for (const auto& assignment : assignments) {
            auto planned = planner.Lines(kind, assignment);
            if (!planned)
                continue;
            if (HintSolver::CheckLines(*planned).size())
                continue;
            lines = "drawn";
            bool won = false;
            for (double at : moments) {
                Play play = Counted(Play::Run(shared, request, &*planned, at, false, timeout));
                ++plays;
                // These lines are given up for the remaining moments and the next assignment is
                // tried. The play still counts in "plays".
                if (!play.drawn) {
                    lines = "not_completed";
                    break;
                }
                if (play.won) {
                    won = true;
                    entry["won"] = true;
                    // Without moving traps `at` is only the -1 marker, so the release time
                    // measured in the play is recorded instead.
                    entry["at"] = Round(moving ? at : play.releasedAt);
                    entry["lines"] = LinesJson(*planned);
                    break;
                }
            }
            if (won) {
                lines = "drawn";
                break;
            }
        }
        entry["plays"] = plays;
        entry["result"] = lines;
        // Baselines that are not required are still played and recorded; only a win by a required
        // one breaks a rule.
        const bool required = !tutorial && (!bonus || kind != BaselinePlanner::Kind::Careful);
        entry["required"] = required;
        if (required && entry["won"].get<bool>())
            broken.push_back(std::string("baseline_") + BaselinePlanner::Name(kind));
        baselines[BaselinePlanner::Name(kind)] = entry;
    }
    record["baselines"] = baselines;

    // Copies drawn a little off the hint, released at the best moment.
    if (!hint.empty() && HintSolver::CheckLines(hint).empty()) {
        // Made once, outside the loop: the copies differ from one another, yet come out the same
        // in each run and in whichever worker takes the level.
        Jitter jitter(SeedOf(level));
        int wins = 0;
        for (int copy = 0; copy < JITTER_COPIES; ++copy) {
            const Lines lines = jitter.Copy(hint, JITTER);
            if (Counted(Play::Run(shared, request, &lines, best, false, timeout)).won)
                ++wins;
        }
        const double rate = static_cast<double>(wins) / JITTER_COPIES;
        record["jitter"] = {{"copies", JITTER_COPIES},
                            {"wins", wins},
                            {"rate", Round(rate)},
                            {"radius", Round(JITTER)},
                            {"seed", SeedOf(level)}};
        if (rate + 1e-9 < LEAST_JITTER_RATE)
            broken.push_back("jitter");
    }

    // A timed level's clock: what it allows against the time a person
    // needs to follow the hint, and a slow player seen to run out of it.
    if (survey.IsTimed()) {
        // The allowance depends on the gameplay screen's kTimeUpAt, so changing that constant
        // shifts the ratio of every timed level.
        const double allowed = survey.timeLevelMode - UIGamePlay::kTimeUpAt;
        const HintSolver::Pace person = PERSON_PACE;
        Play followed = Counted(Play::Run(shared, request, &hint, -1.0, false, timeout, {}, person));
        // Only a won run gives a usable time; a lost one leaves 0, and the ratio is then set to 0
        // rather than divided. With 12 seconds allowed and a decision at 8, the ratio is 1.5.
        const double own = followed.won ? followed.decided : 0.0;
        const double ratio = own > 0.0 ? allowed / own : 0.0;
        // The level's own slow route (a decoy taken, say) at the same pace;
        // without one, the hint with its last leg released after the allowance.
        const bool ownRoute = !slowRoute.empty();
        Play slow =
            Counted(ownRoute ? Play::Run(shared, request, &slowRoute, -1.0, false, timeout, {}, person)
                             : Play::Run(shared, request, &hint, allowed + 0.5, false, timeout, {}, person));
        // Losing is not enough: a slow run that ends for another reason says nothing about the
        // clock, so the reason has to be "TimeUp".
        const bool ranOut = !slow.won && slow.reason == "TimeUp";
        record["clock"] = {{"time_level_mode", Round(survey.timeLevelMode)},
                           {"allowed", Round(allowed)},
                           {"hint", Round(own)},
                           {"hint_result", followed.won ? "Win" : "Lose " + followed.reason},
                           {"solver", Round(first.decided)},
                           {"ratio", Round(ratio)},
                           {"slow_route", ranOut ? "TimeUp" : (slow.won ? "Win" : "Lose " + slow.reason)},
                           {"slow_route_from", ownRoute ? "level" : "hint_released_late"},
                           {"slow_route_decided", Round(slow.decided)}};
        // Bounded on both sides, since a clock can be too tight for a person or so generous that
        // it does not matter.
        if (ratio < LEAST_CLOCK_RATIO - 1e-9 || ratio > MOST_CLOCK_RATIO + 1e-9)
            broken.push_back("clock_ratio");
        if (!ranOut)
            broken.push_back("clock_slow_route");
    }

    const LayoutRules::Findings layout = LayoutRules::Check(survey, hint, Hud(shared));
    record["layout"] = {{"under_hud", layout.underHud},
                        {"outside_view", layout.outsideView},
                        {"overlaps", layout.overlaps},
                        {"volcano_lanes", layout.volcanoLanes},
                        {"hint_near_walls", layout.hintNearWalls}};
    // These names must match the keys written just above. A misspelt one would make operator[]
    // insert a null, which counts as empty, and the rule would never fire.
    for (const char* rule : {"under_hud", "outside_view", "overlaps", "volcano_lanes", "hint_near_walls"}) {
        if (!record["layout"][rule].empty())
            broken.push_back(rule);
    }
    json shapes = json::array();
    for (const auto& shape : LevelLikeness::ShapesOf(survey)) {
        // AddLikeness reads these five values by position: kind, centre x, centre y, width,
        // height. They travel as JSON because a worker can hand its results back only as text.
        shapes.push_back({shape.kind, shape.center.x, shape.center.y, shape.size.x, shape.size.y});
    }
    record["_shapes"] = shapes;
    record["broken"] = broken;
    return record;
}

// The hint played over the same release moments with every rock taken out
// of the level before the first line: the rock must be what wins it.
json LevelJudge::RockLeftOut(SharedContent& shared, const LevelRequest& request, const Lines& hint,
                             const std::vector<double>& moments, double timeout) {
    // Passed as `before`, so the rocks are switched off ahead of the first line. Only direct
    // children of the level that carry a RockMove are affected.
    auto withoutRocks = [](engine::World&, engine::GameObject& root) {
        for (engine::GameObject* child : root.Children()) {
            if (child->GetComponent<RockMove>())
                child->SetActive(false);
        }
    };
    std::string pattern;
    int wins = 0;
    for (double at : moments) {
        const bool won = Counted(Play::Run(shared, request, &hint, at, false, timeout, withoutRocks)).won;
        wins += won ? 1 : 0;
        pattern += won ? '1' : '0';
    }
    // Ten wins over 40 moments give 0.25. An empty list of moments gives 0 instead of a division
    // by zero.
    const double share = moments.empty() ? 0.0 : static_cast<double>(wins) / moments.size();
    return {{"moments", moments.size()}, {"wins", pattern}, {"share_won", Round(share)}};
}

// Returns false, with the reason in `error`, for a file that is not a JSON array or for the first
// entry that is no valid level; Run then judges nothing.
bool LevelJudge::ReadNotYetDesigned(std::string& error) {
    const std::filesystem::path file = options_.contentDir / NOT_YET_DESIGNED;
    std::ifstream in(file);
    if (!in)
        return true;  // no list: every level is judged in full
    // With exceptions switched off, a syntax error yields a discarded value, which the next test
    // catches together with valid JSON of the wrong kind.
    json list = json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        error = file.string() + ": expected a JSON array of level names such as \"normal:12\"";
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        std::string why;
        auto request = entry.is_string() ? LevelRequest::Parse(entry.get<std::string>(), why) : std::nullopt;
        if (!request) {
            error =
                file.string() + ": [" + std::to_string(i) + "]: expected a level name such as \"normal:12\"";
            return false;
        }
        // Each type of level has its own count, and numbers run from 1 up to that count inclusive.
        const int count = request->type == LevelType::Mode    ? Constants::TOTAL_GAME_LEVEL_MODE
                          : request->type == LevelType::Bonus ? Constants::TOTAL_GAME_LEVEL_BONUS
                                                              : Constants::TOTAL_GAME_LEVEL;
        if (request->number < 1 || request->number > count) {
            error = file.string() + ": [" + std::to_string(i) + "]: " + entry.get<std::string>() +
                    " is not a shipped level";
            return false;
        }
        // Kept exactly as written, because Run looks levels up by their text: the list and the
        // requested level must spell a name the same way.
        notYetDesigned_.insert(entry.get<std::string>());
    }
    return true;
}

// Records come back in the order of options_.levels on both paths. Worker processes are used only
// when there is more than one job and more than one level.
std::vector<json> LevelJudge::JudgeAll() {
    if (options_.jobs > 1 && options_.levels.size() > 1)
        return JudgeInProcesses();
    auto shared = SharedContent::Load(options_.contentDir);
    std::vector<json> records;
    for (const std::string& level : options_.levels) records.push_back(Judge(level, *shared));
    return records;
}

// Each worker loads the content once and takes the next level from a
// counter they share, sending back one line per level; the parent puts
// the lines in level order, so the report never depends on who was fast.
std::vector<json> LevelJudge::JudgeInProcesses() {
    const std::size_t count = options_.levels.size();
    // More workers than levels would have nothing to do: 8 jobs for 3 levels start 3.
    const int jobs = std::min<int>(options_.jobs, static_cast<int>(count));
    // Shared memory is needed because fork copies ordinary variables: each worker would then count
    // from 0 by itself and judge every level again.
    void* memory =
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        // Keeps JudgeAll from choosing this method again; the two would otherwise call each other
        // without end.
        options_.jobs = 1;
        return JudgeAll();
    }
    auto* next = new (memory) std::atomic<int>(0);
    // Settled before the fork, so a number taken from the counter means the same level in every
    // worker.
    const std::vector<std::size_t> order = HeaviestFirst();
    std::vector<int> pipes;
    std::vector<pid_t> workers;
    // If a pipe or a fork fails, the workers already started carry on and share all the levels
    // through the counter. With none started, every level ends in the record made for a stopped
    // worker.
    for (int w = 0; w < jobs; ++w) {
        int ends[2];
        if (pipe(ends) != 0)
            break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            engine::Log::SetQuiet(true);
            auto shared = SharedContent::Load(options_.contentDir);
            // fetch_add returns the value before the increment, so no two workers get the same
            // position. A worker is done when its number reaches `count`.
            for (int taken = next->fetch_add(1); taken < static_cast<int>(count);
                 taken = next->fetch_add(1)) {
                const std::size_t index = order[taken];
                // dump escapes line breaks inside strings, so the newline added here is the only
                // one and marks the end of the message. The index tells the parent where the
                // record belongs.
                const std::string line =
                    json{{"index", index}, {"record", Judge(options_.levels[index], *shared)}}.dump() + "\n";
                // A pipe may accept only part of a long line, so the rest is offered again. On an
                // error the worker exits, and the parent sees a level without a record.
                for (std::size_t written = 0; written < line.size();) {
                    const ssize_t n = write(ends[1], line.data() + written, line.size() - written);
                    if (n <= 0)
                        _exit(1);
                    written += static_cast<std::size_t>(n);
                }
            }
            // The parent's save and streams are not this process's to close.
            _exit(0);
        }
        // A write end left open here would keep read from ever reporting the end of the data, and
        // workers forked later would inherit a copy of it.
        close(ends[1]);
        if (pid < 0) {
            close(ends[0]);
            break;
        }
        pipes.push_back(ends[0]);
        workers.push_back(pid);
    }
    // A record stays null until its message arrives, which is how missing levels are found below.
    // `pending` holds each pipe's unfinished line.
    std::vector<json> records(count);
    std::vector<std::string> pending(pipes.size());
    std::vector<bool> open(pipes.size(), true);
    while (std::any_of(open.begin(), open.end(), [](bool o) { return o; })) {
        // Built anew on each round from the pipes still open; poll then waits without a time limit
        // for one of them.
        std::vector<pollfd> fds;
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            if (open[i])
                fds.push_back({pipes[i], POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0)
            break;
        for (const pollfd& fd : fds) {
            if (!(fd.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const std::size_t i = std::find(pipes.begin(), pipes.end(), fd.fd) - pipes.begin();
            char buffer[65536];
            const ssize_t n = read(fd.fd, buffer, sizeof buffer);
            // A hang-up can be signalled while data still waits in the pipe, so the pipe is closed
            // only once read has nothing left to give.
            if (n <= 0) {
                open[i] = false;
                close(fd.fd);
                continue;
            }
            pending[i].append(buffer, static_cast<std::size_t>(n));
            // One read can bring several lines or a piece of one. From "A\nB" the loop takes A and
            // leaves B to be completed by the next read.
            for (std::size_t end; (end = pending[i].find('\n')) != std::string::npos;) {
                json message = json::parse(pending[i].substr(0, end), nullptr, false);
                pending[i].erase(0, end + 1);
                // Text that cannot be parsed becomes a discarded value, which is no object and is
                // passed over.
                if (message.is_object() && message.contains("index")) {
                    records[message["index"].get<std::size_t>()] = message["record"];
                }
            }
        }
    }
    // Reaping the workers also moves their CPU time into RUSAGE_CHILDREN, so it must happen before
    // Run takes its second reading.
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    // The counter was built by placement new, so it is destroyed by hand before its memory is
    // unmapped.
    next->~atomic();
    munmap(memory, sizeof(std::atomic<int>));
    for (std::size_t i = 0; i < count; ++i) {
        if (records[i].is_null()) {
            records[i] = {{"level", options_.levels[i]},
                          {"broken", {"load"}},
                          {"error", "the judge's worker stopped while judging this level"}};
        }
    }
    return records;
}

// Levels with moving traps take a whole sweep per line kind: start them
// first, so the run does not wait on one of them at its end.
std::vector<std::size_t> LevelJudge::HeaviestFirst() const {
    std::vector<std::pair<int, std::size_t>> weights;
    for (std::size_t i = 0; i < options_.levels.size(); ++i) {
        std::string why;
        auto request = LevelRequest::Parse(options_.levels[i], why);
        int weight = 0;
        if (request) {
            std::ifstream in(options_.contentDir / (LevelFile::KeyOf(*request) + ".json"));
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Counts which of the words occur, not how often: a file with three spikes and a bee
            // weighs 2. A file that cannot be read gives an empty text and weighs 0.
            for (const char* mover : {"Spike", "Volcano", "Bee", "Car"}) {
                if (text.find(mover) != std::string::npos)
                    ++weight;
            }
        }
        // Negated so that an ascending sort puts the heaviest first, while the stable sort keeps
        // equal ones in their given order: weights 0, 2, 1, 2 give the order 1, 3, 2, 0.
        weights.push_back({-weight, i});
    }
    std::stable_sort(weights.begin(), weights.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> order;
    for (const auto& [weight, i] : weights) order.push_back(i);
    return order;
}

// Sums the costs of all the records and strips them on the way. A record without these keys adds
// zero, and erasing a missing key does nothing.
LevelJudge::Tally LevelJudge::TakeCost(std::vector<json>& records) {
    Tally cost;
    for (json& record : records) {
        cost.seconds += record.value("_game_seconds", 0.0);
        cost.plays += record.value("_plays", 0);
        record.erase("_game_seconds");
        record.erase("_plays");
    }
    return cost;
}

// The only figures that differ from run to run: the CPU time, and so the ratio.
void LevelJudge::AddCost(json& totals, const Tally& cost, double cpu) {
    totals["plays"] = cost.plays;
    totals["game_seconds"] = Round(cost.seconds);
    totals["cpu_seconds"] = Round(cpu);
    // 120 game seconds in 10 seconds of CPU time give 12.0; without measurable CPU time the ratio
    // is null.
    totals["real_time_ratio"] = cpu > 0.0 ? json(Round(cost.seconds / cpu, 1)) : json(nullptr);
}

void LevelJudge::AddLikeness(std::vector<json>& records) const {
    // All shapes are read before any pair is compared. A record without "_shapes" keeps its place
    // with an empty list, so the indices still match those of the records.
    std::vector<std::vector<LevelLikeness::Shape>> shapes(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].contains("_shapes"))
            continue;
        for (const json& s : records[i]["_shapes"]) {
            shapes[i].push_back({s[0].get<std::string>(),
                                 {s[1].get<float>(), s[2].get<float>()},
                                 {s[3].get<float>(), s[4].get<float>()}});
        }
        records[i].erase("_shapes");
    }
    // The later level of a pair is the copy.
    for (std::size_t j = 0; j < records.size(); ++j) {
        json copies = json::array();
        // Only earlier levels are compared, so each pair is seen once and the order of the
        // requested levels decides which one is called the copy. The work grows with the square:
        // 100 levels make 4950 pairs.
        for (std::size_t i = 0; i < j; ++i) {
            if (std::string how = LevelLikeness::Compare(shapes[i], shapes[j]); !how.empty()) {
                copies.push_back(records[i]["level"].get<std::string>() + " " + how);
            }
        }
        // A record without a layout ended at loading and is not judged for likeness.
        if (!records[j].contains("layout"))
            continue;
        records[j]["layout"]["near_copy_of"] = copies;
        if (!copies.empty())
            records[j]["broken"].push_back("near_copy");
    }
}

// Needs the "status" that Run sets first. Most figures are gathered twice, once over all levels
// and once without those still marked "not_yet_designed".
json LevelJudge::Totals(const std::vector<json>& records) const {
    json totals{{"levels", records.size()}, {"pass", 0}, {"fail", 0}, {"not_yet_designed", 0}};
    json listedButPassing = json::array();
    json failed = json::array();
    json baselineWins{{"straight", 0}, {"walls", 0}, {"careful", 0}};
    json designedBaselineWins{{"straight", 0}, {"walls", 0}, {"careful", 0}};
    // Starting from infinity lets the first real value win every std::min. If none comes, orNull
    // turns it into null, as JSON has no infinity.
    double smallestWindow = INFINITY;
    double smallestJitter = INFINITY;
    double smallestDesignedWindow = INFINITY;
    double smallestDesignedJitter = INFINITY;
    json ratios = json::object();
    for (const json& record : records) {
        const std::string status = record["status"];
        // The status text is itself the name of the counter, so a new status would need its own
        // zero entry above.
        totals[status] = totals[status].get<int>() + 1;
        const std::string level = record["level"];
        const bool designed = status != "not_yet_designed";
        if (status == "fail")
            failed.push_back(level);
        if (record.value("listed", false) && status == "pass")
            listedButPassing.push_back(level);
        // Only names beginning with "normal:" have their number read, from the seventh character
        // on; levels of other types always count as past the tutorials.
        const bool pastTutorials =
            level.rfind("normal:", 0) != 0 || std::stoi(level.substr(7)) > LAST_TUTORIAL;
        if (record.contains("baselines") && pastTutorials) {
            // Wins by baselines that are not required are counted here as well, such as a careful
            // win on a bonus level.
            for (const char* kind : {"straight", "walls", "careful"}) {
                if (!record["baselines"][kind]["won"].get<bool>())
                    continue;
                baselineWins[kind] = baselineWins[kind].get<int>() + 1;
                if (designed)
                    designedBaselineWins[kind] = designedBaselineWins[kind].get<int>() + 1;
            }
        }
        if (record.contains("release")) {
            const double window = record["release"]["window"];
            smallestWindow = std::min(smallestWindow, window);
            if (designed)
                smallestDesignedWindow = std::min(smallestDesignedWindow, window);
        }
        if (record.contains("jitter")) {
            const double rate = record["jitter"]["rate"];
            smallestJitter = std::min(smallestJitter, rate);
            if (designed)
                smallestDesignedJitter = std::min(smallestDesignedJitter, rate);
        }
        if (record.contains("clock"))
            ratios[level] = record["clock"]["ratio"];
    }
    auto orNull = [](double v) { return std::isfinite(v) ? json(v) : json(nullptr); };
    totals["failed"] = failed;
    totals["listed_but_passing"] = listedButPassing;
    totals["baseline_wins_past_tutorials"] = baselineWins;
    totals["smallest_window"] = orNull(smallestWindow);
    totals["smallest_jitter_rate"] = orNull(smallestJitter);
    totals["designed"] = {{"baseline_wins_past_tutorials", designedBaselineWins},
                          {"smallest_window", orNull(smallestDesignedWindow)},
                          {"smallest_jitter_rate", orNull(smallestDesignedJitter)}};
    totals["clock_ratios"] = ratios;
    return json{{"totals", totals}};
}

// Returns 0 when no level fails, 1 when at least one does, and 2 when the list of unfinished
// levels cannot be used. Records and totals go to `out` as one JSON object per line, readable
// messages to `err`.
int LevelJudge::Run(std::ostream& out, std::ostream& err) {
    std::string error;
    if (!ReadNotYetDesigned(error)) {
        out << json{{"error", error}}.dump() << std::endl;
        err << error << std::endl;
        return 2;
    }
    // Text still in the buffers at a fork would be copied into each worker along with the rest of
    // the memory.
    out.flush();
    err.flush();
    const double cpuAtStart = CpuSeconds();
    std::vector<json> records = JudgeAll();
    // Cost and likeness are handled before any status is set: both remove helper keys from the
    // output, and AddLikeness can still add "near_copy" to the broken rules.
    const Tally cost = TakeCost(records);
    AddLikeness(records);
    for (json& record : records) {
        const std::string level = record["level"];
        const bool listed = notYetDesigned_.count(level) > 0;
        const bool clean = record["broken"].empty();
        // A level the game cannot load is broken, designed or not.
        const bool unplayable =
            std::any_of(record["broken"].begin(), record["broken"].end(),
                        [](const json& rule) { return rule == "load" || rule == "contract"; });
        // A listed level that breaks "jitter" becomes "not_yet_designed", but one that breaks
        // "load" fails even when listed.
        record["status"] = clean ? "pass" : (listed && !unplayable ? "not_yet_designed" : "fail");
        if (listed)
            record["listed"] = true;
        out << record.dump() << "\n";
    }
    json totals = Totals(records);
    AddCost(totals["totals"], cost, CpuSeconds() - cpuAtStart);
    out << totals.dump() << std::endl;
    int failures = 0;
    for (const json& record : records) {
        if (record["status"] != "fail")
            continue;
        ++failures;
        std::string rules;
        for (const json& rule : record["broken"])
            rules += (rules.empty() ? "" : ", ") + rule.get<std::string>();
        err << "level " << record["level"].get<std::string>() << " ("
            << record.value("file", std::string("?")) << ") breaks: " << rules;
        if (record.contains("error"))
            err << ": " << record["error"].dump();
        err << "\n";
    }
    // Only a reminder: a listed level that passes does not change the exit code.
    for (const json& level : totals["totals"]["listed_but_passing"]) {
        err << "level " << level.get<std::string>() << " passes every rule: take it off " << NOT_YET_DESIGNED
            << "\n";
    }
    err.flush();
    return failures == 0 ? 0 : 1;
}
