#pragma once

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace engine {

class Skeleton;
class SkeletonData;

// A skeleton shown in a popup: drawn in screen space (canvas reference
// pixels, y down) fitted into a rectangle, feet on its bottom edge. The fit
// uses the skin's setup pose, so a pose that raises the arms does not
// shrink the figure; it is worked out again only when the skin changes.
class SkeletonPortrait {
public:
    void Draw(const Skeleton& skeleton, const Rect& target, DrawList& list, int layer = 0, int order = 0);

private:
    void Fit(const Skeleton& skeleton);

    std::shared_ptr<const SkeletonData> fittedData_;
    std::string fittedSkin_;
    Vec2 min_{};
    Vec2 max_{};
};

}  // namespace engine
