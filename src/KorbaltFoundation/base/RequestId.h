#pragma once

#include <string>

namespace KorbaltFoundation {

// Fresh random identifiers in the 8-4-4-4-12 hexadecimal form (version 4).
class RequestId {
public:
    // Safe from any thread.
    static std::string NewUuid();
};

}  // namespace KorbaltFoundation
