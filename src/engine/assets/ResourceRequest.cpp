#include "engine/assets/ResourceRequest.h"

namespace engine {

void ResourceRequest::Complete(std::shared_ptr<const Template> asset, std::string error) {
    asset_ = std::move(asset);
    error_ = std::move(error);
    done_ = true;
    // Moved out first: the callback may drop the last reference to this request.
    if (Callback onDone = std::move(onDone_)) {
        onDone(*this);
    }
}

}  // namespace engine
