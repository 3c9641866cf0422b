#pragma once

namespace KorbaltFoundation::Ads {

// Where the mediation SDK pins a banner or an MREC on the screen.
enum class SdkAdPosition {
    TopCenter,
    BottomCenter,
    Centered,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    CenterLeft,
    CenterRight,
};

}  // namespace KorbaltFoundation::Ads
