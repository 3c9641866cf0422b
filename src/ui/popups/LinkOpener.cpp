/*
 * Passes a web address to the opener set through Use, or else to one system opener built on first
 * need; an empty address gives a warning and false.
 */
#include "ui/popups/LinkOpener.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/platform/UrlOpener.h"

engine::UrlOpener& LinkOpener::Current() {
    if (installed_)
        return *installed_;
    static engine::UrlOpener system;
    return system;
}

bool LinkOpener::Open(std::string_view url, std::string_view what) {
    if (url.empty()) {
        engine::Log::Warning("No address is set for the " + std::string(what) + "; nothing is opened");
        return false;
    }
    return Current().Open(url);
}
