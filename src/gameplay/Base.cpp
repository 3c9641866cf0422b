/*
 * Moves a character along its drawn path and handles what it touches on the way. Bus events only
 * set flags; FixedUpdate reads them, runs down the start delay and starts one path tween, whose
 * completion leads to SpawnFx for a Normal walk or EndLine for a Mode leg. countDown lets each
 * walk start once, and only EndLine grants another. The trigger contacts made during the walk
 * decide where the character is placed at its end.
 */
#include "gameplay/Base.h"

#include <charconv>

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/GameAnalytics.h"
#include "data/Helper.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/Character.h"
#include "gameplay/Teleport.h"
#include "gameplay/internal/GameplayServices.h"
#include "gameplay/internal/LevelContract.h"
#include "gameplay/internal/LineTest.h"
#include "level/GameManager.h"
#include "level/LevelLoader.h"
#include "level/LevelObj.h"
#include "services/devices/VibrateUtil.h"

namespace {
// The arrival lands a little right of the toilet trigger's centre.
constexpr engine::Vec2 kArrivalOffset{0.1f, 0.0f};
constexpr int kPathSamplesPerSegment = 10;

// The level as the gameplay screen's caption shows it: its first run of
// digits; 0 without a caption or when the digits do not fit an int.
int CaptionLevel() {
    std::string digits = Helper::SplitText(LevelLoader::LevelCaption());
    int level = 0;
    // from_chars leaves level untouched when there are no digits or the number overflows, so the 0
    // above is the result then; "12" gives 12.
    std::from_chars(digits.data(), digits.data() + digits.size(), level);
    return level;
}
}  // namespace

// ---- life cycle -----------------------------------------------------------------

void Base::OnEnable() {
    Listen(true);
    GameplayServices::StopSound(GameSound::Running);
}

void Base::OnDisable() {
    Listen(false);
    isFlip = false;
}

// One list serves both directions, so whatever OnEnable adds OnDisable removes. Each callback is
// rebuilt from the same object and method, which is how StopListening finds the one to drop.
void Base::Listen(bool on) {
    auto apply = [on](std::string_view name, const EventCallback& callback) {
        if (on) {
            EventManager::StartListening(name, callback);
        } else {
            EventManager::StopListening(name, callback);
        }
    };
    apply(EventConstants::MOVE_PLAYER, EventCallback(this, &Base::CheckMoveTotalPlayer));
    apply(EventConstants::CHECK_MOUSE_UP, EventCallback(this, &Base::CheckMouseUpLinePlayer));
    apply(EventConstants::MOUSE_UP_LINE, EventCallback(this, &Base::CheckMouseUpLinePlayerMode));
    apply(EventConstants::CHECK_LOSE, EventCallback(this, &Base::NoMovePlayer));
    apply(EventConstants::CHECK_COLLISION_WOOD, EventCallback(this, &Base::CheckCollisionWood));
    apply(EventConstants::CHECK_COLLISION_EXIT_WOOD, EventCallback(this, &Base::CheckCollisionExitWood));
}

// ---- bus listeners ----------------------------------------------------------------

void Base::CheckMoveTotalPlayer() {
    if (LineTest* latest = LineTest::S_instance()) {
        EventManager::StopListening(EventConstants::ACTIVE_LINE,
                                    EventCallback(latest, &LineTest::IsActiveLine));
    }
    LevelObj* level = LevelObj::Instance();
    bool allConnected = level != nullptr;
    if (level) {
        for (const engine::Ref<Character>& each : level->characterList) {
            allConnected = allConnected && each && each->isConnected;
        }
    }
    _isMovePlayer = allConnected;
}

// Every character counts every completion, so all reach the count together.
void Base::CheckMouseUpLinePlayer() {
    ++_countMouseUp;
    LevelObj* level = LevelObj::Instance();
    // With two characters the first event makes the count 1 and the second makes it 2, which sets
    // the flag and starts the count again from 0.
    if (level && _countMouseUp == level->CountPlayer()) {
        _isMoveUp = true;
        _countMouseUp = 0;
    }
}

void Base::CheckMouseUpLinePlayerMode() {
    _isMoveUpMode = true;
}

// A loss only ends a walk that has started: a character still waiting out
// its start delay sets off when the delay runs out.
void Base::NoMovePlayer() {
    tween.Kill(false);
    // The reason travels as the event's string; an event sent without one is logged with an empty
    // reason.
    std::string reason = EventManager::GetString(EventConstants::CHECK_LOSE).value_or("");
    GameAnalytics::LogLevelFailed(CaptionLevel(), reason);
}

void Base::CheckCollisionWood() {
    isWood = true;
}

void Base::CheckCollisionExitWood() {
    isWood = false;
}

// ---- walking ---------------------------------------------------------------------

void Base::FixedUpdate() {
    if (characterType == CharacterType::Normal) {
        if (_isMovePlayer && _isMoveUp) {
            // Runs on every physics step while both flags hold, not just once; countDown inside
            // keeps the walk from starting again.
            DelayMove();
        }
    } else if (_isMoveUpMode && !isWood) {
        DelayMoveMode();
    }
}

void Base::DelayMove() {
    // Also after the walk has ended: the win pose must hold against it.
    SetTrigger("Run");
    // With 0.02 s steps the 0.25 s delay runs out on the 13th step. After that the value stays at
    // or below zero and no longer holds anything back.
    curDelay -= GetWorld().Time().FixedDeltaTime();
    if (curDelay > 0) {
        return;
    }
    // Checked before the countDown test so that it goes on during the walk: the tween moves the
    // character and each step here turns it to match.
    CheckForDirectionChange();
    if (countDown <= 0) {
        return;
    }
    GameplayServices::PlaySound(GameSound::Running);
    // An empty path leaves countDown at 1, so the next step tries again.
    if (positions.empty()) {
        return;
    }
    StartWalk(false);
    countDown = 0;
}

void Base::DelayMoveMode() {
    // The delay is spent once, so only the first leg waits; later legs start on the first step
    // after their release.
    curDelay -= GetWorld().Time().FixedDeltaTime();
    if (curDelay > 0) {
        return;
    }
    // Repeated on every step of the leg. EndLine can hide lockObj for good only because it also
    // clears _isMoveUpMode, which stops these calls.
    if (lockObj) {
        lockObj->SetActive(true);
    }
    SetTrigger("Run");
    CheckForDirectionChange();
    if (countDown <= 0) {
        return;
    }
    GameplayServices::PlaySound(GameSound::Running);
    StartWalk(true);
    countDown = 0;
}

// Normal walks take 2 s whatever their length; Mode legs go at 2 units per second.
void Base::StartWalk(bool speedBased) {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    // The callers set countDown to 0 even after this failure, so the error is logged once and not
    // on every step.
    if (!tweens) {
        engine::Log::Error("Character \"" + Object().Name() + "\" cannot walk: the world has no TweenSystem");
        return;
    }
    // The same argument is seconds in one case and units per second in the other: a 6-unit path
    // takes 2 s as a Normal walk and 3 s as a Mode leg.
    float durationOrSpeed = speedBased ? MODE_SPEED : WALK_DURATION;
    // The handle is kept because NoMovePlayer needs it to stop the walk.
    tween = tweens->PathTo(GetTransform(), positions, durationOrSpeed, kPathSamplesPerSegment)
                .SetEase(engine::EaseType::Linear)
                .SetSpeedBased(speedBased)
                .OnComplete([this, speedBased] { speedBased ? EndLine() : SpawnFx(); });
}

void Base::SpawnFx() {
    // Also undoes the negative x scale FlipObject may have left, so the win pose isn't mirrored.
    GetTransform().SetLocalScale({1.0f, 1.0f});
    ChangeTransformPlayer();
    Arrive();
}

void Base::Arrive() {
    VibrateUtil::VibrateSoft();
    GameplayServices::StopSound(GameSound::Running);
    GameplayServices::PlaySound(GameSound::Wow);
    SetTrigger("Win");
    if (fx) {
        fx->SetActive(true);
    }
    // Sent once per arriving character. The manager's flags are set afterwards, so a listener that
    // runs inside this call doesn't see them changed by this arrival yet.
    EventManager::EmitEvent(EventConstants::CHECK_WIN);
    if (GameManager* manager = GameManager::Instance()) {
        manager->isWin = true;
        manager->isEndGame = true;
    }
}

void Base::ChangeTransformPlayer() {
    // Depends on OnTriggerEnter having stored a toilet trigger during the walk. Without one only
    // the placement is skipped; SpawnFx goes on to Arrive.
    if (!_collision) {
        engine::Log::Error(
            "Character \"" + Object().Name() +
            "\" arrived without entering a \"ToiletMen\" or \"ToiletGirl\" trigger; it stays where it is");
        return;
    }
    // A trigger centred at (3, 1) puts the character at (3.1, 1).
    GetTransform().SetPosition(_collision->GetTransform().Position() + kArrivalOffset);
}

void Base::EndLine() {
    // Lets Character accept a press again, so the next leg can be drawn.
    isDraw = false;
    if (line) {
        GetWorld().Destroy(*line);
    }
    if (lockObj) {
        lockObj->SetActive(false);
    }
    // Set only while the character is still inside a teleport trigger, so passing through one on
    // the way doesn't move it.
    if (curTeleport) {
        Teleport* teleport = curTeleport->GetComponent<Teleport>();
        engine::GameObject* destination = teleport ? teleport->GetDestination() : nullptr;
        if (destination) {
            GetTransform().SetPosition(destination->GetTransform().Position());
        }
    }
    // A Run trigger still waiting in the animator could otherwise take the character out of Idle
    // again.
    if (anim) {
        anim->ResetTrigger("Run");
    }
    SetTrigger("Idle");
    GameplayServices::StopSound(GameSound::Running);
    _isMoveUpMode = false;
    countDown = 1;
    // The last leg of the level: the countDown just granted is taken back so that no further walk
    // starts, and the arrival follows at once.
    if (_isMovePlayer && _isMoveUp) {
        countDown = 0;
        SpawnFx();
    }
}

// ---- facing ----------------------------------------------------------------------

// The first check of a level compares with the origin, so a character right
// of it turns once before moving.
void Base::CheckForDirectionChange() {
    engine::Vec2 position = GetTransform().Position();
    float dx = position.x - _previousPosition.x;
    // A dx of exactly 0 keeps the current facing, so standing still or moving straight up never
    // turns the character.
    if ((dx < 0 && _isFacingRight) || (dx > 0 && !_isFacingRight)) {
        FlipObject();
    }
    _previousPosition = position;
}

void Base::FlipObject() {
    // Set on entering a toilet trigger and cleared in OnDisable: from the toilet on, the facing is
    // fixed.
    if (isFlip) {
        return;
    }
    _isFacingRight = !_isFacingRight;
    engine::Vec2 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale({-scale.x, scale.y});
}

// ---- contacts --------------------------------------------------------------------

void Base::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.Object();
    if (object.CompareTag(LevelContract::TAG_TOILET_MEN) ||
        object.CompareTag(LevelContract::TAG_TOILET_GIRL)) {
        _collision.Reset(&other);
        isFlip = true;
        EventManager::EmitEvent(EventConstants::END_DISTANCE_LINE);
    } else if (object.CompareTag(LevelContract::TAG_ROCK_MOVE)) {
        PushRock(other);
    } else if (object.CompareTag(LevelContract::TAG_TELEPORT)) {
        curTeleport.Reset(&other.Object());
    } else if (object.CompareTag(LevelContract::TAG_GIFT)) {
        PickGift(other.Object());
    }
}

void Base::OnTriggerExit(engine::Collider& other) {
    // Only the teleport remembered last is forgotten. If the character enters a second one before
    // leaving the first, the late exit from the first leaves the second in place.
    if (other.Object().CompareTag(LevelContract::TAG_TELEPORT) && curTeleport == &other.Object()) {
        curTeleport.Reset();
    }
}

void Base::PushRock(engine::Collider& rock) {
    auto* body = rock.Object().GetComponent<engine::Rigidbody>();
    if (!body) {
        return;
    }
    // Normalised, so the push is equally strong at any distance: a rock at (3, 4) from the
    // character gets 3 * (0.6, 0.8) = (1.8, 2.4).
    engine::Vec2 away = (rock.GetTransform().Position() - GetTransform().Position()).Normalized();
    body->AddImpulse(away * ROCK_IMPULSE);
}

void Base::PickGift(engine::GameObject& gift) {
    GetWorld().Destroy(gift);
    if (GameManager* manager = GameManager::Instance()) {
        manager->isOpenChest = true;
    }
}

void Base::SetTrigger(const char* trigger) {
    if (anim) {
        anim->SetTrigger(trigger);
    }
}
