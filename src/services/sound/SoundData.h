#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Component.h"

// The clips the sound manager plays, by clip name (GameSounds).
// Authored on the sound manager's object; the defaults are the shipped clips.
class SoundData : public engine::Component {
public:
    std::string AudioClickBtn = "Click";
    std::string AudioWin = "Win";
    std::string AudioLose = "Lose";
    std::string AudioWow = "Wow";
    std::string AudioCollectCoin = "CollectCoin";
    std::string AudioCollectCoin1 = "CollectCoin1";
    std::string DingSound = "Ding";
    std::string AudioFart = "Fart";
    std::string AudioOOf = "Oof";
    std::string AudioPunch = "Punch";
    std::string AudioRunning = "Running";
    std::string AudioBuyShop = "Purchase";
    std::string SubwayCoin = "SubwayCoin";
    // Track 0 plays on the home screen, track 1 during a level.
    std::vector<std::string> AudioBgs = {"Lobby", "BGM"};
};
