/*
 * Creates canvases and elements in a given world so that tests can state positions as plain canvas
 * pixels. Start with MakeCanvas, then hang elements on the objects it and the other builders
 * return; siblings stack in the order they are made. Elements with an image can catch presses, so
 * the choice of builder also decides what blocks what.
 */
#pragma once

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

// Builds small UI trees in canvas pixels for the UI tests.
class UiTestScene {
public:
    explicit UiTestScene(engine::World& world) : world_(world) {}

    // The canvas object gets no RectTransform; its children are laid out against the whole canvas.
    engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject& canvas = world_.CreateObject(name);
        canvas.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A pinned element of `size` whose top-left corner is at `topLeft` in its parent.
    engine::RectTransform& Pinned(engine::GameObject& parent, const std::string& name, engine::Vec2 topLeft,
                                  engine::Vec2 size) {
        engine::GameObject& object = world_.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // With both anchors in one corner the span between them is zero, so the size delta is the
        // size itself.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(topLeft);
        rect.SetSizeDelta(size);
        return rect;
    }

    // The same with an image that takes presses.
    engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vec2 topLeft,
                            engine::Vec2 size) {
        engine::RectTransform& rect = Pinned(parent, name, topLeft, size);
        rect.Object().AddComponent<engine::UiImage>();
        return rect.Object();
    }

    // Fills its parent and carries an image, so it blocks whatever lies beneath it unless a
    // CanvasGroup says otherwise.
    engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = world_.CreateObject(name, &parent);
        object.AddComponent<engine::RectTransform>().Stretch();
        object.AddComponent<engine::UiImage>();
        return object;
    }

private:
    // Held by reference: the world must outlive the scene, and the objects made here stay in it.
    engine::World& world_;
};
