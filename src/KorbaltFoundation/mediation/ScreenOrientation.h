/*
 * Names the two screen orientations, portrait and landscape, as a scoped type.
 */
#pragma once

namespace KorbaltFoundation::Ads {

enum class ScreenOrientation { Portrait, Landscape };

}  // namespace KorbaltFoundation::Ads
