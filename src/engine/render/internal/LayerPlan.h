#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// Decides which commands of a frame can come from a picture of an earlier
// frame: whatever stays put (the background, the walls, the buttons around
// a level) is drawn once into a texture, and each frame copies that texture
// and draws only the rest on top. A command that stood still over the last
// two frames goes into the picture unless something drawn before it and
// left out of the picture touches its pixels: drawn later, on top, that
// would change the frame. So the buttons above a moving level are pictured,
// a sprite a moving one passes under is not. The caller decides whether
// the pictured commands cover enough pixels to pay for the copy, and
// declines the others.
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
        Draw,    // the picture holds the commands marked: copy it, draw the rest
        Redraw,  // first draw the commands marked into the picture
    };
    struct Step {
        Action action = Action::None;
        std::size_t count = 0;       // commands from the picture
        std::vector<bool> pictured;  // for each command of the frame

        bool operator==(const Step&) const = default;
    };

    // One command may be worth it: a background alone shades every pixel.
    static constexpr std::size_t kFewestCommands = 1;
    // A picture still right is redrawn only once this many more commands
    // have stood still beside it, since redrawing costs a frame's drawing.
    static constexpr std::size_t kWorthGrowing = 8;

    // `bounds`: the pixels each command of the frame touches; `still`:
    // whether each stood still since the frame before (FrameDamage).
    Step Next(const DrawList& list, const View& view, const std::vector<Rect>& bounds,
              const std::vector<bool>& still);
    // The commands of the last Redraw are not worth a picture: they are
    // drawn as usual for as long as the picture would hold.
    void Decline();
    // The picture is gone (its texture lost, or what it shows changed
    // outside the commands, such as a new font).
    void Forget();

private:
    // Of the commands `wanted`, those that can be drawn first without
    // changing the frame.
    static std::vector<bool> Liftable(const std::vector<bool>& wanted, const std::vector<Rect>& bounds);
    // Marks where the pictured commands come in this frame, in their order;
    // empty when one of them is missing.
    std::vector<bool> FindPictured(const std::vector<DrawCommand>& commands) const;
    static std::size_t Count(const std::vector<bool>& marks);

    std::vector<DrawCommand> pictured_;
    View picturedView_;
    bool hasPicture_ = false;
    bool declined_ = false;
};

}  // namespace engine
