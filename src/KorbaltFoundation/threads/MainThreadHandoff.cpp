/*
 * Runs work at once on the main thread, or queues it for there, testing the owner's token just
 * before the call.
 */
#include "KorbaltFoundation/threads/MainThreadHandoff.h"

#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"

namespace KorbaltFoundation::Ads {

void MainThreadHandoff::Run(std::function<void()> work) const {
    if (OnMainThread()) {
        if (!owner_.expired()) {
            work();
        }
        return;
    }
    // The copied token is weak, so queued work does not keep it alive.
    KBTMainThreadDispatcher::Enqueue([owner = owner_, work = std::move(work)] {
        if (!owner.expired()) {
            work();
        }
    });
}

}  // namespace KorbaltFoundation::Ads
