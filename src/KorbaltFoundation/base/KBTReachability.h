#pragma once

namespace engine {
class Reachability;
}

namespace KorbaltFoundation {

// The reachability answer the ads and measurement layer uses. The app hands
// in the one it owns (with the command-line override); until then a private
// system probe answers. Main thread only, like engine::Reachability.
class KBTReachability {
public:
    // Not owned; null restores the private probe.
    static void Use(engine::Reachability* reachability);
    static bool IsReachable();
};

}  // namespace KorbaltFoundation
