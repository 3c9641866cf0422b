/*
 * Computes positions for a group's active children and writes them into their RectTransforms.
 * Arrange runs the whole pass: it first fits the group's own size if asked, then measures the
 * block of children with BlockSize, aligns that block in the padded area and pins each child with
 * Place. BlockSize and Arrange both take their children from Items and their grid columns from
 * ColumnsFor, so measuring and placing agree.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The active children that take part, in sibling order.
std::vector<RectTransform*> Items(const GameObject& object) {
    std::vector<RectTransform*> items;
    for (GameObject* child : object.Children()) {
        if (!child->ActiveSelf())
            continue;
        if (auto* rect = child->GetComponent<RectTransform>())
            items.push_back(rect);
    }
    return items;
}

// 0, 0.5 or 1 of the free room, from the alignment's column and row.
float AlongX(LayoutGroup::Alignment alignment) {
    // Relies on the enum listing three columns per row, top row first: MiddleRight is 5, so 5 % 3
    // = 2 gives 1 here, and 5 / 3 = 1 gives 0.5 in AlongY.
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
float AlongY(LayoutGroup::Alignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

// Pins `item` by its top-left corner at `at` in its parent, `size` large.
void Place(RectTransform& item, Vec2 at, Vec2 size) {
    const Vec2 pivot = item.Pivot();
    // With both anchors on one point the anchored region has no size, so the size delta below is
    // the child's full size.
    item.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    item.SetSizeDelta(size);
    // The anchored position locates the pivot, not the corner: a left edge at 10 with width 100
    // and pivot 0.5 needs 10 + 50 = 60.
    item.SetAnchoredPosition({at.x + pivot.x * size.x, at.y + pivot.y * size.y});
}

// Uses the layout rectangle, which ignores local scale, so a child that scales while pressed does
// not push its neighbours.
Vec2 SizeOf(const RectTransform& item) {
    const Rect r = item.LayoutRect();
    return {r.w, r.h};
}

}  // namespace

void LayoutGroup::Register(ComponentRegistry& registry) {
    // The enums are named before the fields that use them, and only if the registry does not know
    // them yet.
    if (!registry.FindEnum(typeid(Axis))) {
        registry.RegisterEnum<Axis>(
            "LayoutAxis",
            {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}, {"Grid", Axis::Grid}});
    }
    if (!registry.FindEnum(typeid(Alignment))) {
        registry.RegisterEnum<Alignment>("LayoutAlignment", {{"UpperLeft", Alignment::UpperLeft},
                                                             {"UpperCenter", Alignment::UpperCenter},
                                                             {"UpperRight", Alignment::UpperRight},
                                                             {"MiddleLeft", Alignment::MiddleLeft},
                                                             {"MiddleCenter", Alignment::MiddleCenter},
                                                             {"MiddleRight", Alignment::MiddleRight},
                                                             {"LowerLeft", Alignment::LowerLeft},
                                                             {"LowerCenter", Alignment::LowerCenter},
                                                             {"LowerRight", Alignment::LowerRight}});
    }
    registry.Register<LayoutGroup>("LayoutGroup")
        .Field("axis", &LayoutGroup::axis_)
        .Field("spacing", &LayoutGroup::spacing_)
        .Field("paddingLeft", &LayoutGroup::padding_, &Padding::left)
        .Field("paddingTop", &LayoutGroup::padding_, &Padding::top)
        .Field("paddingRight", &LayoutGroup::padding_, &Padding::right)
        .Field("paddingBottom", &LayoutGroup::padding_, &Padding::bottom)
        .Field("childAlignment", &LayoutGroup::childAlignment_)
        .Field("cellSize", &LayoutGroup::cellSize_)
        .Field("columns", &LayoutGroup::columns_)
        .Field("fitContent", &LayoutGroup::fitContent_);
}

// The result is at least 1, which callers rely on when they divide by it. A zero or negative
// columns_ means fitting by width.
int LayoutGroup::ColumnsFor(float width) const {
    if (columns_ > 0)
        return columns_;
    const float step = cellSize_.x + spacing_.x;
    // Negative spacing can cancel out the cell width, leaving no usable step to divide by.
    if (step <= 0.0f)
        return 1;
    // Since n columns have only n - 1 gaps, one extra gap is added to the width first: width 320,
    // cells of 100 and spacing 10 give 330 / 110 = 3 columns.
    return std::max(1, static_cast<int>(std::floor((width + spacing_.x) / step)));
}

Vec2 LayoutGroup::BlockSize(float areaWidth) const {
    const std::vector<RectTransform*> items = Items(Object());
    if (items.empty())
        return {};
    const auto count = static_cast<int>(items.size());
    if (axis_ == Axis::Grid) {
        // A grid with fewer children than columns is only as wide as its children, so alignment
        // centres what is really there.
        const int columns = std::min(count, ColumnsFor(areaWidth));
        // Rounds up so a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3 =
        // 3 rows.
        const int rows = (count + ColumnsFor(areaWidth) - 1) / ColumnsFor(areaWidth);
        return {columns * cellSize_.x + (columns - 1) * spacing_.x,
                rows * cellSize_.y + (rows - 1) * spacing_.y};
    }
    // Sizes add up along the axis, while across it the largest child decides.
    Vec2 block{};
    for (const RectTransform* item : items) {
        const Vec2 size = SizeOf(*item);
        if (axis_ == Axis::Vertical) {
            block = {std::max(block.x, size.x), block.y + size.y};
        } else {
            block = {block.x + size.x, std::max(block.y, size.y)};
        }
    }
    const float gaps = static_cast<float>(count - 1);
    if (axis_ == Axis::Vertical)
        block.y += gaps * spacing_.y;
    if (axis_ == Axis::Horizontal)
        block.x += gaps * spacing_.x;
    return block;
}

// A grid's column count depends on the current width, so the preferred height does too. Without
// active children the result is the padding alone.
Vec2 LayoutGroup::PreferredSize() const {
    const auto* own = Object().GetComponent<RectTransform>();
    const float width = own ? own->LayoutRect().w : 0.0f;
    const Vec2 block = BlockSize(width - padding_.left - padding_.right);
    return {block.x + padding_.left + padding_.right, block.y + padding_.top + padding_.bottom};
}

// Adds the missing length to the size delta instead of replacing it, which also works for
// stretched anchors: a height of 300 that should be 500 gains 200 whatever share the parent
// supplies.
void LayoutGroup::Fit(RectTransform& own, Vec2 preferred) const {
    const Rect now = own.LayoutRect();
    Vec2 size = own.SizeDelta();
    if (axis_ == Axis::Horizontal) {
        size.x += preferred.x - now.w;
    } else {
        size.y += preferred.y - now.h;
    }
    own.SetSizeDelta(size);
}

void LayoutGroup::Arrange() {
    auto* own = Object().GetComponent<RectTransform>();
    if (!own)
        return;
    // Must come before the rectangle is read, since the area and alignment below depend on the
    // fitted size.
    if (fitContent_)
        Fit(*own, PreferredSize());
    const Rect rect = own->LayoutRect();
    const Vec2 area{rect.w - padding_.left - padding_.right, rect.h - padding_.top - padding_.bottom};
    const Vec2 block = BlockSize(area.x);
    // The free room turns negative when the block is larger than the area, so a centred block
    // spills over both sides equally: area 200 and block 300 start at -50.
    const Vec2 origin{padding_.left + (area.x - block.x) * AlongX(childAlignment_),
                      padding_.top + (area.y - block.y) * AlongY(childAlignment_)};
    const std::vector<RectTransform*> items = Items(Object());
    if (axis_ == Axis::Grid) {
        const int columns = ColumnsFor(area.x);
        for (size_t i = 0; i < items.size(); ++i) {
            // Children fill a row before starting the next: with 3 columns, index 4 lands in
            // column 1, row 1.
            const auto column = static_cast<float>(static_cast<int>(i) % columns);
            const auto row = static_cast<float>(static_cast<int>(i) / columns);
            Place(
                *items[i],
                {origin.x + column * (cellSize_.x + spacing_.x), origin.y + row * (cellSize_.y + spacing_.y)},
                cellSize_);
        }
        return;
    }
    Vec2 at = origin;
    for (RectTransform* item : items) {
        // Place fixes the child at this size, so a child with stretching anchors keeps its
        // measured size and stops following the parent.
        const Vec2 size = SizeOf(*item);
        if (axis_ == Axis::Vertical) {
            // Each child is aligned within the block, which itself was aligned above: in a block
            // 200 wide, a centred child of 100 starts 50 in.
            Place(*item, {origin.x + (block.x - size.x) * AlongX(childAlignment_), at.y}, size);
            at.y += size.y + spacing_.y;
        } else {
            Place(*item, {at.x, origin.y + (block.y - size.y) * AlongY(childAlignment_)}, size);
            at.x += size.x + spacing_.x;
        }
    }
}

}  // namespace engine
