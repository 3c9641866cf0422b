/*
 * Registers the UI module's enums and component types with a registry, so they can be referred to
 * by name. RegisterUiComponents is the entry point: it names the enums first, then lets each
 * component class register itself.
 */
#include "engine/ui/UiComponents.h"

#include <typeindex>

#include "engine/render/DrawCommand.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/internal/UiAppear.h"

namespace engine {

namespace {

// Text alignment belongs to the renderer; another module may have named it first.
void RegisterTextEnums(ComponentRegistry& registry) {
    // The lookup goes by C++ type, so names registered earlier by another module are kept and this
    // block is skipped.
    if (!registry.FindEnum(typeid(TextAlign))) {
        registry.RegisterEnum<TextAlign>(
            "TextAlign",
            {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    }
    if (!registry.FindEnum(typeid(TextVerticalAlign))) {
        registry.RegisterEnum<TextVerticalAlign>("TextVerticalAlign",
                                                 {{"Top", TextVerticalAlign::Top},
                                                  {"Middle", TextVerticalAlign::Middle},
                                                  {"Bottom", TextVerticalAlign::Bottom}});
    }
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterTextEnums(registry);
    // The image enums are nested in a UI class, so they are registered without asking whether
    // another module came first.
    registry.RegisterEnum<UiImage::Type>(
        "UiImageType", {{"Simple", UiImage::Type::Simple}, {"Filled", UiImage::Type::Filled}});
    registry.RegisterEnum<UiImage::FillMethod>("UiFillMethod",
                                               {{"Horizontal", UiImage::FillMethod::Horizontal},
                                                {"Vertical", UiImage::FillMethod::Vertical},
                                                {"Radial360", UiImage::FillMethod::Radial360}});
    // Each class lists its own fields, since they are private and only its static member can name
    // them. A new component needs its own call here.
    Canvas::Register(registry);
    RectTransform::Register(registry);
    CanvasGroup::Register(registry);
    UiImage::Register(registry);
    UiText::Register(registry);
    Button::Register(registry);
    Toggle::Register(registry);
    ScrollView::Register(registry);
    // This call also registers the layout axis and alignment enums, which is why they do not
    // appear above.
    LayoutGroup::Register(registry);
    UiAppear::Register(registry);
}

}  // namespace engine
