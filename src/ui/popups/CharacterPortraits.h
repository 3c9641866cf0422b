#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {
class SkeletonAnimation;
class UiImage;
}  // namespace engine

// How the result and suggestion popups show the player's two characters.
// The man skin "default" is shown as the hand figure instead of the man;
// the basic look (an empty skin or "Skin/0_Basic") wears a Christmas hat,
// joined with the basic skin into "NewSkin".
class CharacterPortraits {
public:
    CharacterPortraits() = delete;

    static constexpr const char* kHandSkin = "default";
    static constexpr const char* kBasicSkin = "Skin/0_Basic";
    static constexpr const char* kJoinedSkin = "NewSkin";
    static constexpr const char* kMenHat = "Hat_Skin/Hat_Christmas";
    static constexpr const char* kGirlHat = "Hat_Skin/Christmas";
    static constexpr const char* kDie = "Die";

    // With `animation`, the man first restarts in it; the hand always plays "Die".
    static void ShowMan(engine::SkeletonAnimation* boy, engine::SkeletonAnimation* hand,
                        const std::string& menSkin, std::optional<std::string> animation = std::nullopt);
    static void ShowGirl(engine::SkeletonAnimation* girl, const std::string& girlSkin,
                         std::optional<std::string> animation = std::nullopt);

    // The player's own look on a result popup: the man (or the hand figure)
    // and the girl in the player's skins, restarted in `animation` when
    // given, and the player's toilet. Nothing changes without player data.
    static void ShowPlayer(engine::SkeletonAnimation* boy, engine::SkeletonAnimation* hand,
                           engine::SkeletonAnimation* girl, engine::UiImage* toilet,
                           std::optional<std::string> animation = std::nullopt);

    // Shows `portrait` (if set) wearing exactly `skin`: an offered or won skin.
    static void ShowSkin(engine::SkeletonAnimation* portrait, const std::string& skin);
    static void SetShown(engine::SkeletonAnimation* portrait, bool shown);
    // Hides the portraits of a character the level did not hold (a timed
    // level has the man alone); with no level to ask, both stay.
    static void ShowOnlyWhoPlayed(engine::SkeletonAnimation* boy, engine::SkeletonAnimation* hand,
                                  engine::SkeletonAnimation* girl, bool manPlayed, bool girlPlayed);
    // Who the level now up holds, as {man, girl}; both when there is none.
    static std::pair<bool, bool> WhoPlays();

    static bool IsBasic(const std::string& skin) { return skin.empty() || skin == kBasicSkin; }
    // "NewSkin" = the basic skin, then the hat, slots back in their setup look.
    static void BuildJoinedSkin(engine::SkeletonAnimation& portrait, const char* hatSkin);

private:
    static void Restart(engine::SkeletonAnimation& portrait, const std::string& animation);
    static void Wear(engine::SkeletonAnimation& portrait, const std::string& skin, const char* hatSkin);
};
