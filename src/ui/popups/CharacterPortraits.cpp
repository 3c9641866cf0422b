/*
 * Shows and dresses the skeleton portraits of the man, the hand and the girl. Dressing ends in
 * Wear, which either joins the basic skin with a hat or sets a named skin and initialises the
 * portrait again; a requested animation is started before that. ShowPlayer feeds in the stored
 * choices, and WhoPlays and ShowOnlyWhoPlayed deal with who is in the level. Portrait pointers may
 * be null, and one without skeleton data is not dressed.
 */
#include "ui/popups/CharacterPortraits.h"

#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UiImage.h"
#include "gameplay/Character.h"
#include "level/LevelObj.h"

namespace {

// A portrait that has not woken yet has no skeleton to dress; its screen dresses it again later.
bool IsReady(const engine::SkeletonAnimation* portrait) {
    return portrait && portrait->SkeletonDataAsset();
}

}  // namespace

void CharacterPortraits::ShowMan(engine::SkeletonAnimation* boy, engine::SkeletonAnimation* hand,
                                 const std::string& menSkin, std::optional<std::string> animation) {
    // The hand skin has a portrait of its own that replaces the man's. It plays kDie whatever
    // animation was asked for, and wears no hat.
    if (menSkin == kHandSkin) {
        SetShown(boy, false);
        SetShown(hand, true);
        if (IsReady(hand))
            Restart(*hand, kDie);
        return;
    }
    SetShown(boy, true);
    SetShown(hand, false);
    if (!IsReady(boy))
        return;
    // Restart initialises the portrait, so it goes before the skin is put on.
    if (animation)
        Restart(*boy, *animation);
    Wear(*boy, menSkin, kMenHat);
}

// Unlike ShowMan, this leaves the active state alone, so a hidden girl must be switched on by the
// caller.
void CharacterPortraits::ShowGirl(engine::SkeletonAnimation* girl, const std::string& girlSkin,
                                  std::optional<std::string> animation) {
    if (!IsReady(girl))
        return;
    if (animation)
        Restart(*girl, *animation);
    Wear(*girl, girlSkin, kGirlHat);
}

void CharacterPortraits::ShowPlayer(engine::SkeletonAnimation* boy, engine::SkeletonAnimation* hand,
                                    engine::SkeletonAnimation* girl, engine::UiImage* toilet,
                                    std::optional<std::string> animation) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data)
        return;
    ShowMan(boy, hand, data->MenSkin(), animation);
    ShowGirl(girl, data->GirlSkin(), animation);
    // The picture follows the man's choice alone, and an empty name keeps the present sprite.
    const std::string toiletSprite = data->MenToilet();
    if (toilet && !toiletSprite.empty())
        toilet->SetSprite(toiletSprite);
}

void CharacterPortraits::BuildJoinedSkin(engine::SkeletonAnimation& portrait, const char* hatSkin) {
    // The join works on a live skeleton, so one is made first if needed; if there is still none,
    // the portrait stays as it is.
    if (!portrait.GetSkeleton())
        portrait.Initialize();
    engine::Skeleton* skeleton = portrait.GetSkeleton();
    if (!skeleton)
        return;
    if (skeleton->SetJoinedSkin(kJoinedSkin, {kBasicSkin, hatSkin}))
        skeleton->SetSlotsToSetupPose();
}

void CharacterPortraits::Restart(engine::SkeletonAnimation& portrait, const std::string& animation) {
    portrait.SetStartingAnimation(animation, animation != kDie);  // "Die" plays once and holds
    portrait.Initialize();
}

void CharacterPortraits::Wear(engine::SkeletonAnimation& portrait, const std::string& skin,
                              const char* hatSkin) {
    if (IsBasic(skin)) {
        BuildJoinedSkin(portrait, hatSkin);
        return;
    }
    portrait.SetInitialSkinName(skin);
    portrait.Initialize();
}

// Only hides, so it belongs after ShowMan, which would switch the man or the hand on again.
void CharacterPortraits::ShowOnlyWhoPlayed(engine::SkeletonAnimation* boy, engine::SkeletonAnimation* hand,
                                           engine::SkeletonAnimation* girl, bool manPlayed, bool girlPlayed) {
    if (!manPlayed) {
        SetShown(boy, false);
        SetShown(hand, false);
    }
    if (!girlPlayed) {
        SetShown(girl, false);
    }
}

// The first value is the man, the second the girl: a list of two girls gives {false, true}. With
// no level or an empty list both count as playing, so missing data hides nobody.
std::pair<bool, bool> CharacterPortraits::WhoPlays() {
    LevelObj* level = LevelObj::Instance();
    if (!level || level->characterList.empty()) {
        return {true, true};
    }
    std::pair<bool, bool> plays{false, false};
    for (const auto& ref : level->characterList) {
        if (const Character* character = ref.Get()) {
            (character->genderType == GenderType::GIRL ? plays.second : plays.first) = true;
        }
    }
    return plays;
}

void CharacterPortraits::SetShown(engine::SkeletonAnimation* portrait, bool shown) {
    if (portrait)
        portrait->Object().SetActive(shown);
}

// Sets the name as given, without the hat or hand cases of Wear and ShowMan.
void CharacterPortraits::ShowSkin(engine::SkeletonAnimation* portrait, const std::string& skin) {
    SetShown(portrait, true);
    if (!IsReady(portrait))
        return;
    portrait->SetInitialSkinName(skin);
    portrait->Initialize();
}
