// Any template (level, prefab, screen, scene) read against every registered
// component of the game, nested templates resolved from content/.

#include "FuzzInput.h"
#include "GameRegistry.h"
#include "engine/log/Log.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/runtime/TemplateLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::TemplateLibrary& library = []() -> engine::TemplateLibrary& {
        engine::Log::SetQuiet(true);
        GameRegistry::RegisterAll();
        static engine::TemplateLibrary shared(LOOLINE_CONTENT_DIR);
        return shared;
    }();
    engine::TemplateLoader loader(library.Registry(), &library);
    loader.Parse(fuzz::Text(data, size), "Fuzz", "<fuzz>");
    return 0;
}
