// Any template (level, prefab, screen, scene) read against every registered
// component of the game, nested templates resolved from content/.

#include "FuzzInput.h"
#include "GameRegistry.h"
#include "TemplateCache.h"
#include "engine/log/Log.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/runtime/TemplateLoader.h"

namespace {

engine::TemplateLibrary& Library() {
    static engine::TemplateLibrary& library = []() -> engine::TemplateLibrary& {
        engine::Log::SetQuiet(true);
        GameRegistry::RegisterAll();
        static engine::TemplateLibrary shared(LOOLINE_CONTENT_DIR);
        fuzz::CacheTemplates(shared, "Prefabs");
        return shared;
    }();
    return library;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Library();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::TemplateLibrary& library = Library();
    engine::TemplateLoader loader(library.Registry(), &library, /*useCache=*/true);
    loader.Parse(fuzz::Text(data, size), "Fuzz", "<fuzz>");
    return 0;
}
