#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// Decides which leading commands of a frame can come from a picture of an
// earlier frame: whatever lies at the bottom and stays put (the background,
// the walls, the level under a popup) is drawn once into a texture, and each
// frame copies that texture and draws only the rest on top. The picture
// holds the first commands the last two frames shared, when they cover
// enough pixels to pay for copying a whole picture (the caller decides, and
// declines the others).
class LayerPlan {
public:
    // Everything besides the commands that decides what they look like.
    struct View {
        Camera camera;
        Vec2 shake{};
        int width = 0;
        int height = 0;
        Color clear = Color::Black();

        bool operator==(const View&) const = default;
    };
    enum class Action {
        None,    // draw every command as usual
        Draw,    // the picture holds the first `count` commands: copy it, draw the rest
        Redraw,  // first draw the first `count` commands into the picture
    };
    struct Step {
        Action action = Action::None;
        std::size_t count = 0;

        bool operator==(const Step&) const = default;
    };

    // One command may be worth it: a background alone shades every pixel.
    static constexpr std::size_t kFewestCommands = 1;
    // A picture still right is redrawn only once this many more commands
    // have stood still above it, since redrawing costs a frame's drawing.
    static constexpr std::size_t kWorthGrowing = 8;

    Step Next(const DrawList& list, const View& view);
    // The commands of the last Redraw are not worth a picture: they are
    // drawn as usual for as long as they stay as they are.
    void Decline();
    // The picture is gone (its texture lost, or what it shows changed
    // outside the commands, such as a new font).
    void Forget();

private:
    static std::size_t SharedPrefix(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b);

    std::vector<DrawCommand> previous_;
    View previousView_;
    std::vector<DrawCommand> pictured_;
    View picturedView_;
    bool hasPicture_ = false;
    bool declined_ = false;
};

}  // namespace engine
