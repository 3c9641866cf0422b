// The addressable catalog: an ordered list of level keys.

#include "FuzzInput.h"
#include "engine/assets/AddressableStore.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetQuiet(true);
    // Written before the stores are made, because they read from this same scratch folder.
    fuzz::Write("addressables.json", fuzz::Text(data, size));
    static engine::ComponentRegistry registry;
    engine::ResourceStore resources(fuzz::Scratch(), registry);
    engine::AddressableStore store(resources);
    // Goes one step past each end: three keys give -1 to 3, and an empty catalog still tries -1
    // and 0.
    for (int i = -1; i <= store.Count(); ++i) {
        (void)store.IsValidKey(i);
        (void)store.KeyOf(i);
    }
    return 0;
}
