/*
 * Checks where a LayoutGroup puts its children and how large it makes itself. Most tests create
 * children under a fixed panel, set up the group and call Arrange directly, then compare
 * rectangles relative to the panel. The last test instead lets a frame run the layout and joins
 * the group with a ScrollView, whose range depends on the fitted height of the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/runtime/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::LayoutGroup;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

class UiLayoutGroup : public ::testing::Test {
protected:
    // A 1000 × 800 panel at (40, 100) with a group over it.
    UiLayoutGroup() : panel(scene.Pinned(scene.MakeCanvas(), "Panel", {40, 100}, {1000, 800})) {
        group = &panel.Object().AddComponent<LayoutGroup>();
    }
    // The size passed here is what columns and rows keep; a grid replaces it with its cell size.
    // Children are stored in creation order, which is the index that At takes.
    RectTransform& Child(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        RectTransform& child =
            scene.Pinned(panel.Object(), "Child" + std::to_string(children.size()), {0, 0}, size);
        child.SetPivot(pivot);
        children.push_back(&child);
        return child;
    }
    // Where a child sits, relative to the panel's corner.
    Rect At(int i) const {
        // Takes off the panel's corner, (40, 100), so expected values don't depend on where the
        // panel lies.
        Rect r = children[i]->LayoutRect();
        return {r.x - 40, r.y - 100, r.w, r.h};
    }

    // The panel is made from scene and scene from world, so these three must stay declared in this
    // order.
    engine::World world;
    UiTestScene scene{world};
    RectTransform& panel;
    LayoutGroup* group = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(UiLayoutGroup, ColumnsAndRowsStackChildrenWithSpacingPaddingAndAlignment) {
    // The padding leaves an area of 940 × 720 at (20, 30). For the centred column the block is 100
    // + 10 + 50 = 160 high, so it starts at 30 + (720 - 160) / 2 = 310. Each child is centred by
    // its own width: 20 + (940 - 200) / 2 = 390 and 20 + (940 - 100) / 2 = 440.
    struct Case {
        const char* name;
        LayoutGroup::Axis axis;
        LayoutGroup::Alignment alignment;
        Rect first, second;
    };
    using A = LayoutGroup::Alignment;
    using X = LayoutGroup::Axis;
    // Children 200 × 100 and 100 × 50, 10 px apart, padding 20 left, 30 top, 40 right, 50 bottom.
    const Case cases[] = {
        {"column, upper left", X::Vertical, A::UpperLeft, {20, 30, 200, 100}, {20, 140, 100, 50}},
        {"column, middle centre", X::Vertical, A::MiddleCenter, {390, 310, 200, 100}, {440, 420, 100, 50}},
        {"column, lower right", X::Vertical, A::LowerRight, {760, 590, 200, 100}, {860, 700, 100, 50}},
        {"row, upper left", X::Horizontal, A::UpperLeft, {20, 30, 200, 100}, {230, 30, 100, 50}},
        {"row, lower centre", X::Horizontal, A::LowerCenter, {335, 650, 200, 100}, {545, 700, 100, 50}},
    };
    Child({200, 100});
    Child({100, 50}, {0, 1});  // its own pivot stays: a pressed button shrinks about it
    group->SetSpacing({10, 10});
    group->SetPadding({20, 30, 40, 50});
    // The same children are arranged again for each case, so a result may not depend on where the
    // last one left them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->SetAxis(c.axis);
        group->SetChildAlignment(c.alignment);
        group->Arrange();
        EXPECT_EQ(c.first, At(0));
        EXPECT_EQ(c.second, At(1));
        EXPECT_EQ((Vec2{0, 1}), children[1]->Pivot());
    }
}

TEST_F(UiLayoutGroup, GridFillsRowsOfEqualCellsAndSkipsInactiveChildren) {
    for (int i = 0; i < 7; ++i) Child({10, 10});
    children[2]->Object().SetActive(false);
    group->SetAxis(LayoutGroup::Axis::Grid);
    group->SetCellSize({200, 150});
    group->SetSpacing({50, 20});
    group->SetPadding({25, 10, 25, 0});
    group->Arrange();  // 0 columns: as many as fit, (950 + 50) / 250 = 4
    EXPECT_EQ((Rect{25, 10, 200, 150}), At(0));
    EXPECT_EQ((Rect{275, 10, 200, 150}), At(1));
    EXPECT_EQ((Rect{525, 10, 200, 150}), At(3));  // the inactive one takes no cell
    EXPECT_EQ((Rect{775, 10, 200, 150}), At(4));
    // Child 5 is the fifth active one and opens the second row, at y = 10 + 150 + 20 = 180.
    EXPECT_EQ((Rect{25, 180, 200, 150}), At(5));

    group->SetColumns(3);
    group->SetChildAlignment(LayoutGroup::Alignment::UpperCenter);
    // Three cells and two gaps are 3 * 200 + 2 * 50 = 700 wide, which starts the block at 25 +
    // (950 - 700) / 2 = 150.
    group->Arrange();  // the 700 px block is centred in the 950 px area
    EXPECT_EQ((Rect{150, 10, 200, 150}), At(0));
    EXPECT_EQ((Rect{150, 180, 200, 150}), At(4));
    // Six active children in three columns make two rows. The padding adds 25 + 25 to the width
    // and 10 + 0 to the height.
    EXPECT_EQ((Vec2{700 + 50, 10 + 2 * 150 + 20}), group->PreferredSize());
}

TEST_F(UiLayoutGroup, EmptyGroupPlacesNothingAndPrefersItsPadding) {
    group->SetPadding({5, 6, 7, 8});
    group->SetFitContent(true);
    group->Arrange();
    // With no children only the padding is left: 5 + 7 wide and 6 + 8 high. Fitting then shrinks
    // the panel from 800 to that height.
    EXPECT_EQ((Vec2{12, 14}), group->PreferredSize());
    EXPECT_FLOAT_EQ(14.0f, panel.LayoutRect().h);
}

// The world map's case: 90 cells in a scrolled grid whose content fits them.
TEST(UiLayoutGroupScroll, FittedGridScrollsAndCentresAnItem) {
    engine::World world;
    UiTestScene scene(world);
    RectTransform& viewport = scene.Pinned(scene.MakeCanvas(), "Viewport", {0, 300}, {1000, 1000});
    auto& scroll = viewport.Object().AddComponent<engine::ScrollView>();
    // Starts with no height; the fitted grid supplies it, and the scroll range follows from it.
    RectTransform& content = scene.Pinned(viewport.Object(), "Content", {0, 0}, {1000, 0});
    scroll.SetContent(&content);
    auto& grid = content.Object().AddComponent<LayoutGroup>();
    grid.SetAxis(LayoutGroup::Axis::Grid);
    grid.SetColumns(5);
    grid.SetCellSize({180, 180});
    grid.SetSpacing({15, 20});
    grid.SetPadding({10, 40, 10, 40});
    grid.SetFitContent(true);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 90; ++i) cells.push_back(&scene.Pinned(content.Object(), "Cell", {0, 0}, {1, 1}));
    world.RunFrames(1);  // laid out on start

    // 90 cells in 5 columns are 18 rows with 17 gaps between them, plus 40 of padding above and
    // below: 3660.
    const float height = 40 + 18 * 180 + 17 * 20 + 40;
    EXPECT_FLOAT_EQ(height, content.LayoutRect().h);
    EXPECT_FLOAT_EQ(height - 1000, scroll.MaxOffset());

    struct Case {
        int index;
        float offset;
    };
    // Row r's centre lies at 40 + r * 200 + 90 in the content.
    for (Case c : {Case{0, 0}, {44, 40 + 8 * 200 + 90 - 500}, {89, height - 1000}}) {
        SCOPED_TRACE(c.index);
        scroll.ScrollTo(*cells[c.index]);
        EXPECT_FLOAT_EQ(c.offset, scroll.Offset());
    }
    world.RunFrames(1);  // a later layout keeps the scroll
    EXPECT_FLOAT_EQ(height - 1000, scroll.Offset());
}

}  // namespace
