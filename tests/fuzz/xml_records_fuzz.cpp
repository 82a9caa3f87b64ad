// Feeds arbitrary bytes to the content server's three record schemas. The reader must either fill the
// record or refuse the document with a reason; a refused document must leave the record untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/online/CrossPromotionInfo.h"
#include "game/online/GameData.h"
#include "game/online/VideoRewards.h"

namespace {

template <class T>
void ReadOne(std::string_view xml) {
    T record{};
    const T before = record;
    if (engine::XmlReadResult r = T::Schema().Read(xml, record); !r) {
        if (r.error.empty() || !(record == before)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
#if defined(CELLBLOCK_FUZZ_GAME_DATA)
    ReadOne<GameData>(xml);
#elif defined(CELLBLOCK_FUZZ_CROSS_PROMOTION)
    ReadOne<CrossPromotionInfo>(xml);
#else
    ReadOne<VideoRewards>(xml);
#endif
    return 0;
}
