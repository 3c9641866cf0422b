// A vector sprite file.

#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/render/SpriteFile.h"
#include "engine/render/VectorSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<engine::VectorSprite> sprites;
    std::string error;
    // The sprites and the error text are dropped: the harness exercises the parsing and does not
    // judge its result.
    engine::SpriteFile::Parse(std::string(fuzz::Text(data, size)), "fuzz.json", sprites, error);
    return 0;
}
