/*
 * Names the nine screen anchors a caller can choose for a banner or MREC.
 */
#pragma once

namespace KorbaltFoundation {

enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    Center = 2,
    TopLeft = 3,
    TopRight = 4,
    BottomLeft = 5,
    BottomRight = 6,
    CenterLeft = 7,
    CenterRight = 8,
};

}  // namespace KorbaltFoundation
