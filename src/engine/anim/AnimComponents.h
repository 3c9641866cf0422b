#pragma once

namespace engine {

class ComponentRegistry;

// Makes the skeleton components available to templates:
//   "SkeletonAnimation": skeleton (a content key such as "skeletons/men"),
//     initialSkin, startingAnimation, loop;
//   "Animator": controller (a content key such as "skeletons/character.animator");
//   "SkeletonRenderer": sortingLayer, orderInLayer.
// Keys are read through SkeletonContentCache when the component wakes, so
// its content root must be set first.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
