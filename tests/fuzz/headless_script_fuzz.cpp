// Feeds arbitrary text to the headless script parser: it must never crash, and every command it
// returns must name the line it came from, for messages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    app::script::Script script = app::script::ParseScript(text, "fuzz.script", errors);
    for (const app::script::Command& c : script.commands) {
        if (c.line < 1) std::abort();
    }
    return 0;
}
