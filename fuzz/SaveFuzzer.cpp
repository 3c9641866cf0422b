// The bytes written as a save file and opened as the game opens it, every
// entry read, one value written, and the file dumped as --dump-save does.

#include <filesystem>

#include "FuzzInput.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetQuiet(true);
    const auto dir = fuzz::Scratch() / "save";
    std::filesystem::remove_all(dir);
    const auto file = fuzz::Write("save/save.db", fuzz::Text(data, size));
    {
        auto store = engine::KeyValueStore::Open(file);
        for (const auto& entry : store->Entries()) (void)entry;
        (void)store->GetInt("gold");
        (void)store->GetString("men_skin");
        (void)store->DumpJson();
        store->SetInt("gold", 20);
    }
    return 0;
}
