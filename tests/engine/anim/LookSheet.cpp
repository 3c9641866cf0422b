// Renders the characters in every skin and a few animation frames into a
// PNG, for looking at them: anim_look_sheet OUT.png
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJsonLoader.h"
#include "engine/anim/SkeletonPortrait.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"

namespace {

// One picture of the sheet: a skeleton file, the look it wears, and the animation with the time at
// which it is frozen.
struct Cell {
    std::string file;
    std::string skin;  // "+hat" joins the basic look with the Christmas hat
    std::string animation;
    float time;
};

void Pose(engine::Skeleton& skeleton, const Cell& cell) {
    if (cell.skin == "+hat") {
        // "+hat" is a marker of this tool and not a skin in the files. The hat skin has a
        // different name in each character file, so the file name picks it.
        skeleton.SetJoinedSkin("NewSkin", {"Skin/0_Basic", cell.file == "men.json" ? "Hat_Skin/Hat_Christmas"
                                                                                   : "Hat_Skin/Christmas"});
    } else {
        skeleton.SetSkin(cell.skin);
    }
    // The order matters: the animation is set, advanced to the wanted time and applied to the
    // bones, and only then are world transforms computed from them. The state can be local because
    // the pose stays in the skeleton.
    engine::AnimationState state(skeleton.DataPtr());
    state.SetAnimation(0, cell.animation, cell.animation != "Die" && cell.animation != "Open");
    state.Update(cell.time);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
}

std::vector<Cell> Cells() {
    std::vector<Cell> cells;
    for (const char* file : {"men.json", "girl.json"}) {
        // The numbered skins end in the character's name, as in Skin/3_Girl.
        std::string who = std::string(file) == "men.json" ? "Men" : "Girl";
        cells.push_back({file, "+hat", "Idle", 0.0f});
        // With these nine looks each character has 14 cells; the three cells at the end bring the
        // sheet to 31.
        for (int i = 1; i <= 9; ++i) {
            cells.push_back({file, "Skin/" + std::to_string(i) + "_" + who, "Idle", 0.8f});
        }
        cells.push_back({file, "Skin/0_Basic", "Run", 0.0f});
        cells.push_back({file, "Skin/0_Basic", "Run", 0.25f});
        cells.push_back({file, "Skin/0_Basic", "Win", 0.2f});
        cells.push_back({file, "Skin/0_Basic", "Die", 0.6f});
    }
    cells.push_back({"hand.json", "default", "Idle", 0.0f});
    cells.push_back({"hand.json", "default", "Die", 0.6f});
    cells.push_back({"chest.json", "default", "Open", 0.5f});
    return cells;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "look.png";
    auto window = engine::Window::Open({"look", 1080, 1920, true, 0, 0, true});
    if (!window) {
        return 1;
    }
    auto backend = engine::SdlRenderBackend::Create(*window);
    if (!backend) {
        return 1;
    }
    backend->SetClearColor(engine::Color::Hex(0xbfe8ff));
    engine::DrawList list;
    // Sized up front and kept outside the loop, so every portrait still exists when the list is
    // rendered.
    std::vector<engine::SkeletonPortrait> portraits(Cells().size());
    const std::string dir = std::string(LOOLINE_CONTENT_DIR) + "/skeletons/";
    int index = 0;
    for (const Cell& cell : Cells()) {
        auto data = engine::SkeletonJsonLoader::LoadFile(dir + cell.file);
        if (!data.Ok()) {
            return 1;
        }
        engine::Skeleton skeleton(data.data);
        Pose(skeleton, cell);
        // Six columns of 180 and rows of 320 fill the 1080 by 1920 window with 36 places. Index 7
        // lands in column 1, row 1, at (180, 320). The rectangle below leaves 20 free at each
        // side, 30 at the top and 20 at the bottom.
        float x = static_cast<float>(index % 6) * 180.0f;
        float y = static_cast<float>(index / 6) * 320.0f;
        portraits[static_cast<size_t>(index)].Draw(skeleton, {x + 20, y + 30, 140, 270}, list);
        ++index;
    }
    list.Sort();
    backend->Render(list, engine::Camera{});
    // The frame is read before Present, since SDL does not promise the back buffer's contents
    // afterwards.
    bool saved = engine::Screenshot::Capture(*backend, out);
    backend->Present();
    std::printf("%s %s\n", saved ? "wrote" : "could not write", out.c_str());
    return saved ? 0 : 1;
}
