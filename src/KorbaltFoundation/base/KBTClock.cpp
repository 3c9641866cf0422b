/*
 * Supplies the current time in Unix milliseconds from a replaceable source, or from the system
 * clock when none is set.
 */
#include "KorbaltFoundation/base/KBTClock.h"

#include <chrono>

namespace KorbaltFoundation {
namespace {

KBTClock::Source& CurrentSource() {
    static KBTClock::Source source;
    return source;
}

}  // namespace

std::int64_t KBTClock::NowMilliseconds() {
    // An empty std::function tests false, which is the state before any SetSource call.
    if (const auto& source = CurrentSource()) {
        return source();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void KBTClock::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

}  // namespace KorbaltFoundation
