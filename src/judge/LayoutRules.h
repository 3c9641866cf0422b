#pragma once

#include <string>
#include <vector>

#include "engine/physics/Bounds.h"
#include "judge/LevelSurvey.h"

// The rules of a level's layout at its start, each finding one line of text
// that names the objects.
//   under_hud:       nothing of the level under a HUD element (the clock only
//                    counts in timed levels);
//   outside_view:    characters and toilets wholly on the screen;
//   overlaps:        no two objects overlapping (walls may join walls);
//   volcano_lanes:   a volcano's bullets fly clear to a wall named
//                    "VolcanoStop", meeting nothing else on the way;
//   hint_near_walls: hint lines keep HINT_WALL_CLEARANCE from every wall
//                    but a switch's door.
class LayoutRules {
public:
    static constexpr float HINT_WALL_CLEARANCE = 0.2f;
    static constexpr float OVERLAP_TOLERANCE = 0.02f;
    static constexpr const char* STOP_NAME = "VolcanoStop";
    // What the level camera shows (a 9:16 view 10 units high).
    static constexpr engine::Bounds VIEW{{-2.8125f, -5.0f}, {2.8125f, 5.0f}};

    struct HudElement {
        std::string name;
        engine::Bounds box;  // world units
        bool timedOnly = false;
    };

    struct Findings {
        std::vector<std::string> underHud;
        std::vector<std::string> outsideView;
        std::vector<std::string> overlaps;
        std::vector<std::string> volcanoLanes;
        std::vector<std::string> hintNearWalls;
        bool Clean() const;
    };

    static Findings Check(const LevelSurvey& survey, const std::vector<std::vector<engine::Vec2>>& hint,
                          const std::vector<HudElement>& hud);

private:
    static void CheckHud(const LevelSurvey& survey, const std::vector<HudElement>& hud, Findings& out);
    static void CheckView(const LevelSurvey& survey, Findings& out);
    static void CheckOverlaps(const LevelSurvey& survey, Findings& out);
    static void CheckLanes(const LevelSurvey& survey, Findings& out);
    static void CheckHint(const LevelSurvey& survey, const std::vector<std::vector<engine::Vec2>>& hint,
                          Findings& out);
};
