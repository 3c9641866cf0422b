#pragma once

#include <string>

namespace KorbaltFoundation::Ads {

// Why an ad SDK refused a load or a display.
struct AdError {
    int code = 0;
    std::string message;
};

}  // namespace KorbaltFoundation::Ads
