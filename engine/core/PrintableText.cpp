/*
 * Both public functions pass through one escaping loop that copies text byte by byte and differ
 * only in whether line breaks survive and where the text is cut.
 */
#include "engine/core/PrintableText.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {

std::string Escaped(std::string_view text, bool keepLines, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit));
    for (unsigned char c : text.substr(0, limit)) {
        // An unsigned byte keeps UTF-8 bytes from 0x80 up out of the control range; 0x1b becomes
        // \x1b.
        const bool control = c < 0x20 || c == 0x7f;
        if (control && !(keepLines && (c == '\n' || c == '\t'))) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t limit) {
    return Escaped(text, false, limit);
}

std::string PrintableLines(std::string_view text) {
    return Escaped(text, true, std::string_view::npos);
}

}  // namespace engine
