#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

// How a tween or sequence plays: every new one starts from these defaults
// (the ease from TweenSystem::SetDefaultEase) and is edited through its
// handle. Times are seconds.
struct TweenSettings {
    EaseType ease = EaseType::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;            // before the first loop only
    bool speedBased = false;       // the duration given is units per second
    bool realtime = false;         // real seconds: ignores the time scale
    std::string id;                // for KillById; empty: none
    const void* target = nullptr;  // what it animates, for KillTarget
    bool linked = false;           // dies with `link`
    std::weak_ptr<LifeToken> link;

    // Validated edits: a bad value is logged under `where` and changes nothing.
    bool SetLoops(int count, LoopType type, std::string_view where);
    bool SetDelay(float seconds, std::string_view where);
    void SetLink(std::weak_ptr<LifeToken> token);

    bool LinkBroken() const { return linked && link.expired(); }
};

}  // namespace engine
