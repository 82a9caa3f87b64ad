// Feeds arbitrary bytes to texture decoding: a refused image must keep the old size and pixels and say
// why; an accepted one must hold exactly width × height RGBA pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/media/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Texture texture(2, 2);
    const bool ok = texture.LoadImage(std::span<const std::uint8_t>(data, size));
    if (!ok && (texture.width() != 2 || texture.height() != 2 || texture.lastError().empty())) std::abort();
    if (texture.pixels().size() !=
        static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4) {
        std::abort();
    }
    return 0;
}
