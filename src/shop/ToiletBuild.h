#pragma once

#include <vector>

#include "data/Build.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class Button;
class GameObject;
class ComponentRegistry;
class UiImage;
}  // namespace engine

// One page of the toilet-build collection: a toilet made of numbered
// pieces, each with a build button and a picture. The button's object name
// ends with its piece number (1–9); the pictures are in piece order.
// Building a piece is free and permanent: its picture shows from then on,
// also after a restart, and its button is gone for good.
class ToiletBuild : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    // The handler of every build button.
    void ClickBtn(engine::Button& button);

    int IndexData() const { return _indexData; }
    char LastPiece() const { return _index; }

    void Start() override;
    void OnDestroy() override;

private:
    void ShowBuiltPieces();
    void ShowPicture(int piece);
    void HideButton(int piece);
    engine::Button* ButtonOf(int piece) const;
    // The page's caption: what to do, or that the toilet is whole.
    void ShowCaption();

    std::vector<engine::Ref<engine::Button>> _listBtn;
    std::vector<engine::Ref<engine::UiImage>> _listImage;
    char _index = '0';
    int _indexData = 0;
    std::vector<Build> _builds;
    engine::Ref<engine::GameObject> _hint;  // shown while pieces are missing
    engine::Ref<engine::GameObject> _done;  // shown once every piece is built
};
