#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Rect.h"

using engine::Camera;
using engine::Rect;
using engine::Vec2;

TEST(Letterbox, KeepsNineBySixteenCentredInAnyWindow) {
    struct Case {
        float w, h;
        Rect expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},     // exact portrait
        {1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars top and bottom
        {0, 960, {0, 0, 0, 0}},           // minimised window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rect::Letterbox(c.w, c.h, Camera::kPortraitAspect), c.expected) << c.w << "x" << c.h;
    }
}

TEST(Camera, WorldAndScreenRoundTrip) {
    Camera camera;
    camera.SetOrthographicSize(8.0f);
    camera.SetPosition({1.5f, -2.0f});
    const Rect viewports[] = {{0, 0, 540, 960}, {230, 0, 540, 960}, {0, 120, 1080, 1920}};
    const Vec2 points[] = {{0, 0}, {1.5f, -2.0f}, {-4.5f, 8.0f}, {3.25f, -7.9f}};
    for (const Rect& viewport : viewports) {
        for (Vec2 world : points) {
            Vec2 back = camera.ScreenToWorld(camera.WorldToScreen(world, viewport), viewport);
            EXPECT_NEAR(back.x, world.x, 1e-4f);
            EXPECT_NEAR(back.y, world.y, 1e-4f);
        }
    }
}

TEST(Camera, CentreIsViewportCentreAndYPointsUp) {
    Camera camera;
    camera.SetOrthographicSize(8.0f);
    Rect viewport{230, 0, 540, 960};
    EXPECT_EQ(camera.WorldToScreen({0, 0}, viewport), (Vec2{500, 480}));
    // The top edge of the view is orthographic size above the camera.
    EXPECT_EQ(camera.WorldToScreen({0, 8}, viewport), (Vec2{500, 0}));
    EXPECT_EQ(camera.WorldToScreen({4.5f, 0}, viewport), (Vec2{770, 480}));
    EXPECT_EQ(camera.ViewSize(), (Vec2{9, 16}));
}

TEST(Camera, RefusesAZeroSizedView) {
    Camera camera;
    camera.SetOrthographicSize(0.0f);
    Vec2 world = camera.ScreenToWorld({10, 10}, {0, 0, 540, 960});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
    // A collapsed viewport maps everything to the camera position instead of dividing by zero.
    EXPECT_EQ(camera.ScreenToWorld({10, 10}, {0, 0, 0, 0}), camera.Position());
}
