/*
 * Holds a small skeleton and a matching animator controller as JSON text and loads them through
 * the engine's own loaders, so tests that use them need no content files. The controller's states
 * name animations of the rig, which lets both work on one object. Tests take expected angles,
 * points and names straight from these texts, so a changed number here changes results there.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/SkeletonJsonLoader.h"

namespace anim_test {

// A two-bone rig small enough to reason about by hand: an arm one unit to
// the right of the root, turned a quarter left; three slots; three skins.
inline const std::string kRig = R"({
 "bones": [
  {"name": "root"},
  {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "length": 0.5}
 ],
 "slots": [
  {"name": "body", "bone": "root"},
  {"name": "eyes", "bone": "root", "attachment": "open"},
  {"name": "hat", "bone": "arm"}
 ],
 "skins": {
  "base": {
   "body": {"body": [{"type": "rect", "center": [0, 0], "size": [1, 1], "color": "#00ff00"}]},
   "eyes": {"open": [{"type": "circle", "center": [0, 0.2], "radius": 0.1, "color": "#000000"}],
            "closed": [{"type": "polyline", "points": [[-0.1, 0.2], [0.1, 0.2]], "width": 0.02, "color": "#000000"}]}
  },
  "hat": {"hat": {"hat": [{"type": "polygon", "points": [[0, 0], [1, 0], [0, 1]], "color": "#ff0000"}]}},
  "red": {"body": {"body": [{"type": "ellipse", "center": [0, 0], "radii": [0.5, 0.25], "color": "#ff0000"}]}}
 },
 "animations": {
  "Wave": {"duration": 1, "loop": true, "bones": {
   "arm": {"rotate": [[0, 0], [1, 90]], "translate": [[0, 0, 0, "stepped"], [0.5, 1, 0]]}}},
  "Ease": {"duration": 1, "bones": {"arm": {"rotate": [[0, 0, "smooth"], [1, 100]], "scale": [[0, 2, 0.5]]}}},
  "Blink": {"duration": 0.5, "slots": {
   "eyes": {"attachment": [[0, "closed"], [0.4, "open"]], "color": [[0, "#ffffff"], [0.5, "#ff000080"]]}}}
 }
})";

// Parses the text anew on each call, so no two callers depend on one shared load. The second
// argument is the name that stands for the file in error messages.
inline std::shared_ptr<const engine::SkeletonData> LoadRig() {
    auto result = engine::SkeletonJsonLoader::LoadText(kRig, "rig.json");
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.data;
}

// Idle is the entry state and plays Wave, as Win does, so those two cannot be told apart by
// animation name. Die can be reached from any state and turns looping off itself. Mope is entered
// while Sad is true and left once it is false.
inline const std::string kController = R"({
 "parameters": {"Run": "trigger", "Idle": "trigger", "Win": "trigger", "Die": "trigger", "Sad": "bool"},
 "entry": "Idle",
 "states": {
  "Idle": {"animation": "Wave"},
  "Run": {"animation": "Ease"},
  "Win": {"animation": "Wave"},
  "Die": {"animation": "Blink", "loop": false},
  "Mope": {"animation": "Blink"}
 },
 "transitions": [
  {"from": "*", "to": "Die", "when": ["Die"]},
  {"from": ["Idle", "Run"], "to": "Win", "when": ["Win"]},
  {"from": "Idle", "to": "Run", "when": ["Run"]},
  {"from": "Run", "to": "Idle", "when": ["Idle"]},
  {"from": "Idle", "to": "Mope", "when": ["Sad"]},
  {"from": "Mope", "to": "Idle", "when": ["!Sad"]}
 ]
})";

// A failed load is recorded as a test failure here, but the returned pointer is not checked for
// the caller.
inline std::shared_ptr<const engine::AnimatorController> LoadController() {
    auto result = engine::AnimatorControllerLoader::LoadText(kController, "test.animator.json");
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.data;
}

}  // namespace anim_test
