/*
 * Loads the template on the first Get and keeps it for later calls; a failed load leaves loaded_
 * null, so the next call tries again.
 */
#include "engine/runtime/TemplateRef.h"

#include "engine/log/Log.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLibrary.h"

namespace engine {

std::shared_ptr<const Template> TemplateRef::Get() const {
    if (loaded_ || key_.empty()) {
        return loaded_;
    }
    if (!library_) {
        Log::Error("TemplateRef: no template library to load \"" + key_ + "\"");
        return nullptr;
    }
    loaded_ = library_->Load(key_).value;
    return loaded_;
}

}  // namespace engine
