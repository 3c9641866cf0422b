#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class ComponentRegistry;
class RectTransform;

// Places the active children of its object one after another, in sibling
// order: in a row, in a column, or in a grid filled row by row. Units are
// canvas reference pixels of the object's own layout rectangle.
//   `padding` keeps the children off the edges; `spacing` is the gap
//   between neighbours (x between columns, y between rows).
//   Rows and columns keep each child's own size; a grid gives every child
//   `cellSize` and holds `columns` children per row (0: as many as fit).
//   `childAlignment` places the whole block of children inside the padded
//   area (and, in a row or a column, each child across it).
//   With `fitContent` the object grows or shrinks along the layout
//   (height for a column or a grid, width for a row) to hold the block and
//   its padding: that is the content of a ScrollView. Give such content a
//   pivot on its top (or left) edge so growing keeps that edge in place.
// Children are pinned to the top-left corner and keep their own pivots, so
// a pressed button still scales around its centre. The layout is redone
// when the group starts and every late frame; call Arrange() to have it at
// once (for example before ScrollView::ScrollTo).
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical, Grid };
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    struct Padding {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    static void Register(ComponentRegistry& registry);

    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis) { axis_ = axis; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    void SetPadding(Padding padding) { padding_ = padding; }
    void SetChildAlignment(Alignment alignment) { childAlignment_ = alignment; }
    void SetCellSize(Vec2 size) { cellSize_ = size; }
    // Grid only; 0 fits as many columns as the width allows (at least one).
    void SetColumns(int columns) { columns_ = columns; }
    void SetFitContent(bool fit) { fitContent_ = fit; }

    void Arrange();
    // The block of children with the padding around it.
    Vec2 PreferredSize() const;

    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }

private:
    int ColumnsFor(float width) const;
    Vec2 BlockSize(float areaWidth) const;
    void Fit(RectTransform& own, Vec2 preferred) const;

    Axis axis_ = Axis::Vertical;
    Vec2 spacing_{};
    Padding padding_{};
    Alignment childAlignment_ = Alignment::UpperLeft;
    Vec2 cellSize_{100.0f, 100.0f};
    int columns_ = 0;
    bool fitContent_ = false;
};

}  // namespace engine
