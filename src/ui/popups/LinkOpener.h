#pragma once

#include <string_view>

namespace engine {
class UrlOpener;
}

// Where the popups' web links and the store page go: the system browser
// through engine::UrlOpener (the address handed over as one argument, never
// through a shell). Tests and the app may hand in their own opener.
// Main thread only.
class LinkOpener {
public:
    LinkOpener() = delete;

    // Not owned; null goes back to the system browser.
    static void Use(engine::UrlOpener* opener) { installed_ = opener; }
    // `what` names the link in the log when it is empty or refused.
    static bool Open(std::string_view url, std::string_view what);

private:
    static engine::UrlOpener& Current();

    inline static engine::UrlOpener* installed_ = nullptr;
};
