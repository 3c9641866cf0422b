/*
 * Turns presses into line drawing and dresses the character in the stored skin. The pointer
 * handlers pass input to drawLine and reset the walking flags inherited from Base, with isDraw
 * shutting them out while a line is in use. InitSkin runs in Awake and again on each skin change:
 * it picks an animator and skeleton data, then either rebuilds with a single skin or joins the
 * basic skin with a hat.
 */
#include "gameplay/Character.h"

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "gameplay/internal/DrawLine.h"
#include "level/GameManager.h"

namespace {
// Used in two ways: as the stored choice that asks for the basic look, and as the first part of
// the joined skin.
constexpr const char* kBasicSkin = "Skin/0_Basic";
constexpr const char* kHandSkin = "default";  // the man as the hand figure, on its own skeleton
constexpr const char* kJoinedSkin = "NewSkin";
constexpr const char* kMenHat = "Hat_Skin/Hat_Christmas";
constexpr const char* kGirlHat = "Hat_Skin/Christmas";

// Read on every call; without a player record nothing is chosen.
std::string StoredSkin(std::string (PlayerDataManager::*skin)() const) {
    const PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? (data->*skin)() : std::string{};
}
}  // namespace

void Character::Awake() {
    if (!skeletonAnimation) {
        skeletonAnimation.Reset(Object().GetComponent<engine::SkeletonAnimation>());
    }
    // Held from Awake to OnDestroy, not from enable to disable like Base's listeners, so a skin
    // change also reaches a disabled character.
    EventManager::StartListening(EventConstants::CHANGE_SKIN_CHARACTER,
                                 EventCallback(this, &Character::InitSkin));
    InitSkin();
}

void Character::OnDestroy() {
    EventManager::StopListening(EventConstants::CHANGE_SKIN_CHARACTER,
                                EventCallback(this, &Character::InitSkin));
    isConnected = false;
}

// ---- pointer ----------------------------------------------------------------------

void Character::OnPointerDown(const engine::PointerEvent& /*event*/) {
    if (isDraw) {
        return;
    }
    _isMoveUpMode = false;
    isWood = false;
    // The old connection no longer counts: CheckMoveTotalPlayer finds the level incomplete until
    // this character's new line connects.
    isConnected = false;
    if (GameManager* manager = GameManager::Instance()) {
        // Set before COMPLETE_DRAWING goes out, so a listener that runs inside the call finds the
        // pressed character in the manager.
        manager->character.Reset(this);
    }
    EventManager::EmitEvent(EventConstants::COMPLETE_DRAWING);
    if (!drawLine) {
        engine::Log::Error("Character \"" + Object().Name() + "\" has no drawLine; it cannot be drawn");
        return;
    }
    drawLine->CreateLine(GetTransform().Position());
}

void Character::OnPointerDrag(const engine::PointerEvent& /*event*/) {
    if (!isDraw && drawLine && drawLine->CurrentLine()) {
        drawLine->UpdateLine();
    }
}

void Character::OnPointerUp(const engine::PointerEvent& /*event*/) {
    if (!isDraw && drawLine) {
        drawLine->OnMouseUpHandler();
    }
}

// ---- skins ------------------------------------------------------------------------

void Character::InitSkin() {
    if (!skeletonAnimation) {
        engine::Log::Error("Character \"" + Object().Name() +
                           "\" has no SkeletonAnimation; its skin stays as it is");
        return;
    }
    // OTHER takes the girl's branch too; only MEN gets the man's skins.
    if (genderType != GenderType::MEN) {
        InitGirlSkin();
    } else {
        InitMenSkin();
    }
}

void Character::InitGirlSkin() {
    UseAnimator(girlAnimator);
    std::string skin = StoredSkin(&PlayerDataManager::GirlSkin);
    if (skin.empty()) {
        CombineSkinGirl();
        return;
    }
    // The data must be assigned before WearSkin, whose forced Initialize is what puts it to use.
    UseSkeleton(girlSkeleton);
    if (skin == kBasicSkin) {
        CombineSkinGirl();
        return;
    }
    WearSkin(skin);
}

void Character::InitMenSkin() {
    std::string skin = StoredSkin(&PlayerDataManager::MenSkin);
    if (skin.empty()) {
        UseAnimator(menAnimator);
        CombineSkin();
        return;
    }
    // This skin needs its own animator and the second skeleton as a pair; every other stored
    // choice uses the man's usual two.
    if (skin == kHandSkin) {
        UseAnimator(defaultMenAnimator);
        UseSkeleton(menSkeleton2);
    } else {
        UseAnimator(menAnimator);
        UseSkeleton(menSkeleton);
        if (skin == kBasicSkin) {
            CombineSkin();
            return;
        }
    }
    WearSkin(skin);
}

void Character::UseAnimator(const std::string& key) {
    if (key.empty()) {
        return;
    }
    auto controller = engine::SkeletonContentCache::Controller(key).data;
    // A key that yields no controller leaves the current one running.
    if (anim && controller) {
        anim->SetController(controller);
    }
}

// Assigned without rebuilding: only a later re-initialisation wears it.
void Character::UseSkeleton(const std::string& key) {
    if (key.empty()) {
        return;
    }
    if (auto data = engine::SkeletonContentCache::Skeleton(key).data) {
        skeletonAnimation->SetSkeletonData(data);
    }
}

void Character::WearSkin(const std::string& skin) {
    skeletonAnimation->SetInitialSkinName(skin);
    // True forces a rebuild even when a skeleton exists, so the new skin name and any newly
    // assigned data take effect.
    skeletonAnimation->Initialize(true);
}

// The basic look always wears a Christmas hat.
void Character::CombineSkin() {
    JoinBasicSkinWith(kMenHat);
}

void Character::CombineSkinGirl() {
    JoinBasicSkinWith(kGirlHat);
}

// Needs skeletonAnimation to be set, which InitSkin checks before it gets here. An existing
// skeleton is kept and only its skin changes; one is built first if there is none yet.
void Character::JoinBasicSkinWith(const char* hat) {
    if (!skeletonAnimation->GetSkeleton()) {
        skeletonAnimation->Initialize(false);
    }
    engine::Skeleton* skeleton = skeletonAnimation->GetSkeleton();
    if (!skeleton) {
        return;
    }
    skeleton->SetJoinedSkin(kJoinedSkin, {kBasicSkin, hat});
    // Slots keep their old attachments after a skin change; this makes them take those of the
    // joined skin.
    skeleton->SetSlotsToSetupPose();
}
